#include "engine/scene/json_pointer.hpp"

#include <nlohmann/json.hpp>

namespace engine {

std::string pointerJoin(const std::string& ptr, const std::string& key) {
    // Every field of every object loaded gets its path: appended as text, with the two
    // characters a key must escape ('~' as "~0", '/' as "~1"), not parsed and printed again.
    std::string out;
    out.reserve(ptr.size() + key.size() + 1);
    out += ptr;
    out += '/';
    for (char ch : key) {
        if (ch == '~') out += "~0";
        else if (ch == '/') out += "~1";
        else out += ch;
    }
    return out;
}

std::optional<std::string> locatePointer(const nlohmann::json& root, const nlohmann::json* target) {
    if (&root == target) return std::string();
    if (root.is_array()) {
        for (size_t i = 0; i < root.size(); ++i)
            if (auto sub = locatePointer(root[i], target)) {
                std::string path = pointerJoin("", std::to_string(i));
                path += *sub;
                return path;
            }
    } else if (root.is_object()) {
        for (auto it = root.begin(); it != root.end(); ++it)
            if (auto sub = locatePointer(it.value(), target)) {
                std::string path = pointerJoin("", it.key());
                path += *sub;
                return path;
            }
    }
    return std::nullopt;
}

}  // namespace engine
