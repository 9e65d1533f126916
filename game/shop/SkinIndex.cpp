/*
 * Turns a saved number into an index valid for a list of the given size, or into no value when the
 * list is empty.
 */
#include "game/shop/SkinIndex.hpp"

#include "engine/core/log.hpp"

namespace game {

std::optional<std::size_t> clampSkinIndex(int saved, std::size_t size, const std::string& where, const std::string& key) {
    // Must come first, since size - 1 below would wrap round for an empty list.
    if (size == 0) {
        engine::log::warning(where + ": its list is empty; \"" + key + "\" is not applied");
        return std::nullopt;
    }
    if (saved >= 0 && static_cast<std::size_t>(saved) < size) return static_cast<std::size_t>(saved);
    const std::size_t clamped = saved < 0 ? 0 : size - 1;
    engine::log::warning(where + ": saved \"" + key + "\" " + std::to_string(saved) + " is outside 0.." +
                         std::to_string(size - 1) + "; using " + std::to_string(clamped));
    return clamped;
}

}  // namespace game
