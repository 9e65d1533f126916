#include "game/audio/SoundCue.hpp"

#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "game/audio/GameManager.hpp"

namespace game {

void SoundCue::describe(engine::TypeBuilder<SoundCue>& t) {
    t.field("sound", &SoundCue::sound);
    t.field("isMusic", &SoundCue::isMusic);
    t.field("delay", &SoundCue::delay);
    t.field("period", &SoundCue::period);
    t.message("play", &SoundCue::play);
}

void SoundCue::start() {
    // The first use of the sound manager runs its start-up in this scene.
    GameManager::getInstance();
    if (period > 0.0)
        invokeRepeating("play", delay, period);
    else if (delay > 0.0)
        invoke("play", delay);
    else
        play();
}

void SoundCue::play() {
    // The log line shows what a showcase asked for and whether the switches let it sound.
    GameManager* gm = GameManager::getInstance();
    if (isMusic) {
        gm->playMusic(sound, false);
        engine::log::info("sound cue: music \"" + sound + "\"" + (gm->musicName == sound ? "" : " (not playing)"));
    } else {
        bool played = gm->playSfx(sound) != nullptr;
        engine::log::info("sound cue: effect \"" + sound + "\"" + (played ? "" : " (not playing)"));
    }
}

}  // namespace game
