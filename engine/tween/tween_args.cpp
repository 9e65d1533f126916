#include "engine/tween/tween_args.hpp"

#include <algorithm>
#include <cctype>

namespace engine::tween {

namespace {
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

TweenArgs& TweenArgs::set(std::string name, Value value) {
    items_.emplace_back(std::move(name), std::move(value));
    return *this;
}

const Value* TweenArgs::find(std::string_view name) const {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if (sameName(it->first, name)) return &it->second;
    return nullptr;
}

}  // namespace engine::tween
