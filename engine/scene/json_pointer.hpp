#pragma once
// JSON path helpers for load messages ("/objects/4/components/1/xspd"). Paths follow RFC 6901,
// so a key holding '/' or '~' is escaped; they are for messages, not for lookups.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace engine {

// ptr + "/" + key, escaped.
std::string pointerJoin(const std::string& ptr, const std::string& key);
// The path of target inside root ("" for root itself), by address; none when target is not
// a node of root (a codec passed a temporary).
std::optional<std::string> locatePointer(const nlohmann::json& root, const nlohmann::json* target);

}  // namespace engine
