#include "engine/scene/json_pointer.hpp"

#include <nlohmann/json.hpp>

namespace engine {

std::string pointerJoin(const std::string& ptr, const std::string& key) {
    return (nlohmann::json::json_pointer(ptr) / key).to_string();
}

std::optional<std::string> locatePointer(const nlohmann::json& root, const nlohmann::json* target) {
    if (&root == target) return std::string();
    if (root.is_array()) {
        for (size_t i = 0; i < root.size(); ++i)
            if (auto sub = locatePointer(root[i], target)) return "/" + std::to_string(i) + *sub;
    } else if (root.is_object()) {
        for (auto it = root.begin(); it != root.end(); ++it)
            if (auto sub = locatePointer(it.value(), target)) return pointerJoin("", it.key()) + *sub;
    }
    return std::nullopt;
}

}  // namespace engine
