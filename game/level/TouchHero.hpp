#pragma once
// TouchHero: a tappable character that only writes a line to the log; no game rule hangs on it.
#include "engine/core/component.hpp"

namespace game {

class TouchHero : public engine::Component {
public:
    static constexpr const char* kTypeName = "TouchHero";
    static void describe(engine::TypeBuilder<TouchHero>& t);
    void onMouseDown() override;
};

}  // namespace game
