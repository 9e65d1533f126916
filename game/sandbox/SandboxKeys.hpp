#pragma once
// SandboxKeys: keyboard short cuts of the sandbox, each doing what its control does:
// Space presses the drop button, G flips the gravity toggle, T taps the tappable thing and
// R loads the sandbox afresh.
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Button;
class Toggle;
}  // namespace engine

namespace game {

class SandboxTapper;

class SandboxKeys : public engine::Component {
public:
    static constexpr const char* kTypeName = "SandboxKeys";
    static void describe(engine::TypeBuilder<SandboxKeys>& t);

    engine::Ref<engine::Button> dropButton;
    engine::Ref<engine::Toggle> gravityToggle;
    engine::Ref<SandboxTapper> tapper;

    void update() override;
};

}  // namespace game
