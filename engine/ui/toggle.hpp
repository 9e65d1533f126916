#pragma once
// Toggle: an on/off control. A click flips it; setIsOn(v) sets it by code. onValueChanged
// fires with the new bool whenever the value changes, by code or by tap, and not when it is
// set to the value it already has. `graphic` (a checkmark) is shown only while on. Setting
// the "isOn" field from a file or a copy does not fire the event (setIsOnWithoutNotify).
#include "engine/core/event_list.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {

class Toggle : public Selectable {
public:
    static constexpr const char* kTypeName = "Toggle";
    static void describe(class TypeBuilder<Toggle>& t);

    EventList onValueChanged;
    Ref<Graphic> graphic;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);

    void click() override;
    void awake() override { syncGraphic(); }
    void onEnable() override { syncGraphic(); }
    void syncGraphic();

private:
    bool isOn_ = true;
};

}  // namespace engine
