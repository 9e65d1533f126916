#pragma once
// musicScript: the component of the long-lived "music" object. Every audio source of the game
// lives on its object; the first music object to start survives all scene loads and later
// copies remove themselves. The first to wake is the sound manager's music object. It trims
// old one-shot sources and answers the back key.
#include <memory>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"

namespace game {

class musicScript : public engine::Component {
public:
    static constexpr const char* kTypeName = "musicScript";
    static void describe(engine::TypeBuilder<musicScript>& t);

    // The running engine's music objects: the first that woke, and whether one has started.
    struct Registry {
        engine::Ref<engine::GameObject> first;
        bool loaded = false;
    };
    static Registry& registry();

    std::vector<engine::Ref<engine::AudioSource>> asgroups;

    engine::AudioSource* PlayAudioClip(std::shared_ptr<engine::AudioClip> clip, bool isloop);
    void awake() override;
    void start() override;
    void update() override;
    engine::Routine recycle();
};

}  // namespace game
