#pragma once
// Button: a control whose onClick fires when a press that began on it is released over it
// while it is interactable. Scenes bind onClick to operations (engine/core/event_list.hpp).
#include "engine/core/event_list.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {

class Button : public Selectable {
public:
    static constexpr const char* kTypeName = "Button";
    static void describe(class TypeBuilder<Button>& t);

    EventList onClick;

    void click() override;
};

}  // namespace engine
