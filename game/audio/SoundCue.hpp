#pragma once
// SoundCue: plays one sound by name through the sound manager when its scene starts, after a
// delay, and again every period seconds when a period is set. Music ("bg..." names or
// isMusic) plays looping through playMusic, anything else as an effect. For demo and
// showcase scenes; the game's own sounds are played by the components that cause them.
#include <string>

#include "engine/core/component.hpp"

namespace game {

class SoundCue : public engine::Component {
public:
    static constexpr const char* kTypeName = "SoundCue";
    static void describe(engine::TypeBuilder<SoundCue>& t);

    std::string sound = "click";
    bool isMusic = false;
    double delay = 0.0;
    double period = 0.0;  // 0: once

    void start() override;
    void play();
};

}  // namespace game
