#pragma once
// Text that comes from outside (files, the command line, the clipboard, the store) on its way
// into a log line, a report, a message or the screen: made valid UTF-8, cut to a length a
// reader can take in, with control characters spelled out. Every function here is one linear
// pass with no recursion, whatever the input holds.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::text {

// The offset of the first byte that does not start or continue a well-formed UTF-8 sequence
// (overlong forms, surrogates and code points past U+10FFFF count as bad), or npos.
size_t firstBadUtf8(std::string_view s);
inline bool isUtf8(std::string_view s) { return firstBadUtf8(s) == std::string_view::npos; }

// s with every ill-formed sequence replaced by U+FFFD (one per maximal bad subpart).
std::string validUtf8(std::string_view s);

// The line (from 1) and the byte within it (from 1) of an offset, for "line 3, byte 7".
struct TextPlace {
    size_t line = 1;
    size_t column = 1;
};
TextPlace placeOf(std::string_view s, size_t offset);

// At most maxBytes of s (never cutting a UTF-8 sequence), followed by "... (N more bytes)"
// when something was cut off. Messages that quote what they refuse use it, so a
// megabyte-long value makes a one-line message.
std::string shortened(std::string_view s, size_t maxBytes = 80);

// For quoting a name in a message: control characters (NUL included) shown as \xNN, the rest
// as is, then shortened.
std::string printable(std::string_view s, size_t maxBytes = 80);

// The first control character (below U+0020, or DEL) in s, or npos.
size_t firstControl(std::string_view s);

}  // namespace engine::text
