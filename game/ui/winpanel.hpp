#pragma once
// winpanel: the win score board's own small part. It hides the star row when the scene
// starts and shows it with the board's level buttons when a scene animation calls
// doorClosed. Nothing in code calls its operations.
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

namespace game {

class winpanel : public engine::Component {
public:
    static constexpr const char* kTypeName = "winpanel";
    static void describe(engine::TypeBuilder<winpanel>& t);

    engine::Ref<engine::GameObject> stars;
    engine::Ref<engine::GameObject> levelButtons;  // set in the scene

    void start() override;
    void doorClosed();
    void starisfull(int param);
};

}  // namespace game
