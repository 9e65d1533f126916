#pragma once
// Reading JSON that comes from files: the document's nesting is bounded while it is parsed.
// Loaders, copies and reports walk trees recursively, so a deeply nested file (only ever a
// broken or hostile one) would run them out of stack; it is refused here instead, with the
// depth in the message. The limit is far above what any scene, prefab or level needs.
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace engine {

inline constexpr int kMaxJsonDepth = 100;

// A document that is well formed but beyond what is read: too deep, or a number too large.
struct JsonLimitError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws nlohmann::json::parse_error for bad syntax and JsonLimitError for too deep a
// document ("nested more than 100 levels deep"), a number no double holds ("1e999") or text
// that is not UTF-8 ("line 3, byte 7: not UTF-8 text").
// Comments are skipped when allowed.
nlohmann::json parseJsonBounded(const std::string& text, bool allowComments = true);

}  // namespace engine
