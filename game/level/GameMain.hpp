#pragma once
// GameMain: the tutorial component that every level scene carries. It registers itself as
// GameData.maing, owns the pointing finger ("finger") and receives the notifications of
// tapped blocks ("hideFinger") and tapped zombies (touchZombie). It only shows or hides the
// finger's drawing; it never moves it after the start and holds no level rules.
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

namespace game {

class GameMain : public engine::Component {
public:
    static constexpr const char* kTypeName = "GameMain";
    static void describe(engine::TypeBuilder<GameMain>& t);

    engine::Ref<engine::GameObject> finger;
    // Declared for the scenes; nothing reads it.
    std::vector<std::vector<std::string>> levelData;

    void start() override;

    void hideFinger(bool ishidden);
    void touchZombie(engine::GameObject* zombie);

private:
    void initView();
};

}  // namespace game
