#pragma once
// Selectable: base of the controls that take presses (Button, Toggle). It tints its target
// graphic by state: normalColor, pressedColor while a press that began on it is held,
// disabledColor when not interactable. The tint multiplies the graphic's own colour, so code
// may still set that colour freely. Without a targetGraphic the first graphic on the same
// object is tinted. The event system (UiModule) drives presses and clicks.
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {

class Selectable : public Component {
public:
    static constexpr const char* kTypeName = "Selectable";
    static void describe(class TypeBuilder<Selectable>& t);

    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color normalColor{1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // Keyboard and gamepad focus lands here first when the screen shows it (focus_navigator.hpp).
    bool firstFocus = false;

    void setInteractable(bool on) { interactable = on; refreshTint(); }
    bool isInteractable() const { return interactable && isActiveAndEnabled(); }
    bool isPressed() const { return pressCount_ > 0; }
    Graphic* effectiveTarget() const;
    void refreshTint();

    // A full press and release over this control, from the event system or a test.
    virtual void click() = 0;
    // While focused, a control may keep navigation keys for itself (a grid that moves its own
    // cursor): dir is the arrow's direction, or zero for Return and Space. Tab always moves on.
    virtual bool keepsNavigation(glm::vec2 dir) const {
        (void)dir;
        return false;
    }

    void onDisable() override;

private:
    friend class UiModule;
    int pressCount_ = 0;
};

}  // namespace engine
