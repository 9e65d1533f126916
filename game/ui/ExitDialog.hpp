#pragma once
// ExitDialog: answers the title screen's back-key message "exit" (sent to the object
// "PanelFade") by showing the quit dialog `exitMask`. It leaves the fader on the same object
// alone: no fade starts and its image keeps its state. The dialog's own buttons close it
// or quit through the button router.
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

namespace game {

class ExitDialog : public engine::Component {
public:
    static constexpr const char* kTypeName = "ExitDialog";
    static void describe(engine::TypeBuilder<ExitDialog>& t);

    engine::Ref<engine::GameObject> exitMask;  // set in the scene; hidden until asked for

    void exit();
};

}  // namespace game
