#pragma once
// StartSplash: the splash scene's only behaviour: it moves on to the title scene as soon as
// it starts, so the splash shows for a single frame.
#include "engine/core/component.hpp"

namespace game {

class StartSplash : public engine::Component {
public:
    static constexpr const char* kTypeName = "StartSplash";
    static void describe(engine::TypeBuilder<StartSplash>& t);
    void start() override;
};

}  // namespace game
