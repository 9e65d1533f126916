#pragma once
// TweenArgs: the settings of a named-argument tween, as (name, Value) pairs in the order
// given. Names match ignoring letter case; when a name is given twice the last one counts.
//
//   tween::moveTo(board, {{"position", glm::vec3(0, 27, 0)}, {"islocal", true},
//                         {"time", 1.0}, {"easetype", "easeOutBack"}, {"oncomplete", "panelup"}});
//
// It only carries names and values; which names a tween understands is the tween's business.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/value.hpp"

namespace engine::tween {

class TweenArgs {
public:
    using Item = std::pair<std::string, Value>;

    TweenArgs() = default;
    TweenArgs(std::initializer_list<Item> items) : items_(items) {}

    TweenArgs& set(std::string name, Value value);
    // The value given under name (ignoring case), or none when absent.
    const Value* find(std::string_view name) const;
    bool has(std::string_view name) const { return find(name) != nullptr; }
    const std::vector<Item>& items() const { return items_; }

private:
    std::vector<Item> items_;
};

}  // namespace engine::tween
