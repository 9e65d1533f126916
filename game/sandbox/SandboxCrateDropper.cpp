/*
 * Each dropCrate call with a template makes one active copy of it, names and places it, and
 * appends a reference to crates_, so the deque runs from oldest to newest. That order lets the
 * limit be kept by removing from the front before a new copy is made. The dropped counter drives
 * both the crate's name and its drop spot. awake prepares the audio source that a drop plays.
 */
#include "game/sandbox/SandboxCrateDropper.hpp"

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"

namespace game {

void SandboxCrateDropper::describe(engine::TypeBuilder<SandboxCrateDropper>& t) {
    t.field("crateTemplate", &SandboxCrateDropper::crateTemplate);
    t.field("dropX", &SandboxCrateDropper::dropX);
    t.field("dropY", &SandboxCrateDropper::dropY);
    t.field("maxCrates", &SandboxCrateDropper::maxCrates);
    t.field("sound", &SandboxCrateDropper::sound);
    t.field("dropped", &SandboxCrateDropper::dropped);
    t.message("dropCrate", &SandboxCrateDropper::dropCrate);
}

void SandboxCrateDropper::awake() {
    engine::AudioSource* src = gameObject().getComponent<engine::AudioSource>();
    if (!src) src = gameObject().addComponent<engine::AudioSource>();
    if (!src->clip()) src->setClip(engine::AudioClip::load(sound));
    source_ = engine::Ref(src);
}

int SandboxCrateDropper::liveCrates() const {
    int n = 0;
    for (const auto& c : crates_)
        if (c) ++n;
    return n;
}

void SandboxCrateDropper::dropCrate() {
    engine::GameObject* original = crateTemplate.get();
    if (!original) {
        engine::log::error("SandboxCrateDropper on '" + gameObject().path() + "': no crate template to copy");
        return;
    }
    while (!crates_.empty() && !crates_.front()) crates_.pop_front();
    // A maxCrates of 0 or less means no limit.
    if (maxCrates > 0 && static_cast<int>(crates_.size()) >= maxCrates) {
        engine::GameObject::destroy(crates_.front().get());
        crates_.pop_front();
    }

    // With the four default spots, dropped = 5 picks index 5 % 4 = 1, which is x 0.5; the empty
    // check also avoids a modulo by zero.
    float x = dropX.empty() ? 0.0f : dropX[static_cast<size_t>(dropped) % dropX.size()];
    engine::Transform* parent = original->parent() ? &original->parent()->transform() : nullptr;
    engine::GameObject* crate = engine::GameObject::instantiate(*original, parent);
    crate->setName("crate" + std::to_string(dropped + 1));
    crate->transform().setPosition({x, dropY, 0.0f});
    crate->setActive(true);
    crates_.emplace_back(crate);
    ++dropped;

    if (engine::AudioSource* src = source_.get()) src->play();
}

}  // namespace game
