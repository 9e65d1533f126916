#include "engine/core/json_read.hpp"

#include "engine/core/text_safety.hpp"

namespace engine {

nlohmann::json parseJsonBounded(const std::string& text, bool allowComments) {
    // The parser's own message for a bad byte speaks of a syntax error at a byte count.
    if (size_t bad = text::firstBadUtf8(text); bad != std::string::npos) {
        text::TextPlace at = text::placeOf(text, bad);
        throw JsonLimitError("line " + std::to_string(at.line) + ", byte " + std::to_string(at.column) +
                             ": not UTF-8 text");
    }
    // The parser itself keeps its own stack; the callback stops it before the tree gets deep.
    auto limit = [](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        using E = nlohmann::json::parse_event_t;
        if ((event == E::object_start || event == E::array_start) && depth >= kMaxJsonDepth)
            throw JsonLimitError("nested more than " + std::to_string(kMaxJsonDepth) + " levels deep");
        return true;
    };
    try {
        return nlohmann::json::parse(text, limit, true, allowComments);
    } catch (const nlohmann::json::out_of_range& e) {
        // The parser reports a number that overflows a double this way, not as a syntax error.
        std::string what = e.what();
        size_t at = what.find("number overflow");
        throw JsonLimitError(at == std::string::npos ? what : what.substr(at));
    }
}

}  // namespace engine
