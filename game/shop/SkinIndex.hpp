#pragma once
// A saved list index (the equipped skin, the carousel's character) checked against the list
// it indexes: a value outside is clamped to the nearest end with a warning naming the key and
// the component; an empty list gives none, also with a warning.
#include <cstddef>
#include <optional>
#include <string>

namespace game {

std::optional<std::size_t> clampSkinIndex(int saved, std::size_t size, const std::string& where, const std::string& key);

}  // namespace game
