#pragma once
// assingScin: puts the equipped skin on `Player` when it starts: the sprite of Player's
// sprite renderer becomes skins[skinNum], skinNum read from the store. A saved number outside
// the list is clamped into it with a warning; an empty list changes nothing. An entry may be
// empty (the plain look: nothing drawn).
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Sprite;
}

namespace game {

class assingScin : public engine::Component {
public:
    static constexpr const char* kTypeName = "assingScin";
    static void describe(engine::TypeBuilder<assingScin>& t);

    std::vector<std::shared_ptr<engine::Sprite>> skins;
    engine::Ref<engine::GameObject> Player;

    void start() override;
};

}  // namespace game
