/*
 * Plays clips through audio sources that it adds to its own object. A looping clip reuses a source
 * that already holds a clip of that name, while each one-shot gets a new source and joins the end
 * of asgroups. recycle() removes from the front of that list, so it has to stay in playing order.
 * The registry, shared across the running engine, links the first music object to the sound
 * manager whichever of them comes first.
 */
#include "game/audio/musicScript.hpp"

#include "engine/app/engine.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/input/input.hpp"
#include "game/audio/GameManager.hpp"
#include "game/services/LeaderboardOverlay.hpp"
#include "game/ui/BackChain.hpp"

namespace game {


// One-shot trimming bounds.
static constexpr size_t kMaxOneShots = 30;
static constexpr int kTrimCount = 15;

void musicScript::describe(engine::TypeBuilder<musicScript>& t) {
    t.passive();  // its endless routine trims finished sound sources
    t.routine("recycle", &musicScript::recycle);
}

musicScript::Registry& musicScript::registry() { return engine::CoreContext::running<Registry>(); }

void musicScript::awake() {
    Registry& r = registry();
    if (!r.first) r.first = engine::Ref(&gameObject());
    // hasInstance() is asked first because getInstance() would make the manager and run its whole
    // start-up from inside this awake.
    if (GameManager::hasInstance()) {
        GameManager* gm = GameManager::getInstance();
        if (!gm->music) gm->music = r.first;
    }
}

void musicScript::start() {
    Registry& r = registry();
    if (r.loaded) engine::GameObject::destroy(&gameObject());
    engine::GameObject::dontDestroyOnLoad(&gameObject());
    r.loaded = true;
    asgroups.clear();
    startRoutine("recycle");
}

engine::Routine musicScript::recycle() {
    for (;;) {
        co_await engine::seconds(0.1);
        // With 31 entries the 15 oldest go and 16 stay. Age alone decides; whether a sound has
        // ended is not checked.
        if (asgroups.size() > kMaxOneShots) {
            for (int i = 0; i < kTrimCount && !asgroups.empty(); ++i) {
                // The source may be gone already; its entry is erased either way, so the list
                // shrinks on each pass.
                if (engine::AudioSource* s = asgroups.front().get()) engine::GameObject::destroy(s);
                asgroups.erase(asgroups.begin());
            }
        }
    }
}

engine::AudioSource* musicScript::PlayAudioClip(std::shared_ptr<engine::AudioClip> clip, bool isloop) {
    if (!clip) return nullptr;
    if (isloop) {
        for (engine::AudioSource* s : gameObject().getComponentsInChildren<engine::AudioSource>())
            if (s->clip() && s->clip()->name() == clip->name()) {
                s->play();
                return s;
            }
    }
    auto* s = gameObject().addComponent<engine::AudioSource>();
    s->setClip(std::move(clip));
    s->minDistance = 1.0f;
    s->maxDistance = 50.0f;
    s->rolloff = engine::AudioRolloff::Linear;
    s->setLoop(isloop);
    s->play();
    // Looping sources stay out of the list, so recycle() does not destroy them however long they
    // play.
    if (!isloop) asgroups.emplace_back(s);
    return s;
}

void musicScript::update() {
    if (!engine::Input::backKeyDown()) return;
    // An open leaderboard takes the back key for itself: it closes, nothing else happens.
    if (LeaderboardOverlay::isOpen()) return;
    BackChain::stepBack();
}

}  // namespace game
