#pragma once
// Whole files, read and written in one piece. Every reader of a whole file (scenes, levels,
// settings, reports, recovery copies) uses readFile; every writer of a file the player keeps
// uses writeFileAtomically.
#include <optional>
#include <string>

namespace engine {

// The bytes of the file at path; none when it cannot be opened or read (the caller names the
// file in its own words).
std::optional<std::string> readFile(const std::string& path);

// Writes text to path through a temporary file in the same folder, flushed to disk and renamed
// over path, so a crash leaves either the old file or the new one, never half of one. Makes
// the folder when missing. False with error set ("cannot write '...': ...") when it fails. The
// running engine is told (CoreContext::filesWritten), so a browser's storage keeps the file.
bool writeFileAtomically(const std::string& path, const std::string& text, std::string& error);

}  // namespace engine
