/*
 * Stores every pair as given, duplicates included, and settles them at lookup.
 */
#include "engine/tween/tween_args.hpp"

#include <algorithm>
#include <cctype>

#include "engine/core/text_case.hpp"

namespace engine::tween {

TweenArgs& TweenArgs::set(std::string name, Value value) {
    items_.emplace_back(std::move(name), std::move(value));
    return *this;
}

const Value* TweenArgs::find(std::string_view name) const {
    // Searching from the back makes the last duplicate win. The returned pointer refers into
    // items_, so a later set() may invalidate it.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if (equalsIgnoreCase(it->first, name)) return &it->second;
    return nullptr;
}

}  // namespace engine::tween
