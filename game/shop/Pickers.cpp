/*
 * Two pickers step through numbered entries with counters that belong to the running engine, not
 * to the component. awake() resets the counter, the click handlers move and wrap it, and a
 * separate message plays the matching animator state, so stepping alone changes no animation.
 * ButtonMonster also copies the current link after each move, and ClickURL opens that copy.
 */
#include "game/shop/Pickers.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/context.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/platform/application.hpp"
#include "game/state/Settings.hpp"

namespace game {

namespace {
// The parameter is not used inside; it only makes a distinct type for each picker, so their
// counters stay separate.
template <class Picker> struct Shown {
    std::int64_t entry = 1;
};
}  // namespace

std::int64_t& ButtonMonster::Monster() { return engine::CoreContext::running<Shown<ButtonMonster>>().entry; }
std::int64_t& ButtonSnail::Monster() { return engine::CoreContext::running<Shown<ButtonSnail>>().entry; }

namespace {
void playState(engine::Animator* a, const std::string& state) {
    if (!a) return;
    // One string names both the trigger and the state, so a rename in the animator has to cover
    // both.
    a->setTrigger(state);
    a->play(state);
}
}  // namespace

void ButtonMonster::describe(engine::TypeBuilder<ButtonMonster>& t) {
    t.field("animator", &ButtonMonster::animator);
    t.field("link1", &ButtonMonster::link1);
    t.field("link2", &ButtonMonster::link2);
    t.field("link3", &ButtonMonster::link3);
    t.field("link4", &ButtonMonster::link4);
    t.field("link5", &ButtonMonster::link5);
    t.field("link6", &ButtonMonster::link6);
    t.field("link7", &ButtonMonster::link7);
    t.field("link8", &ButtonMonster::link8);
    t.field("link9", &ButtonMonster::link9);
    t.field("link10", &ButtonMonster::link10);
    t.field("_actualLink", &ButtonMonster::_actualLink);
    t.message("ClickMonsterRight", &ButtonMonster::ClickMonsterRight);
    t.message("ClickMonsterLeft", &ButtonMonster::ClickMonsterLeft);
    t.message("SetLink", &ButtonMonster::SetLink);
    t.message("ClickURL", &ButtonMonster::ClickURL);
    t.message("AnimMonster", &ButtonMonster::AnimMonster);
}

std::string* ButtonMonster::link(std::int64_t n) {
    // This list must hold kEntries pointers: raising the constant alone would let the range test
    // pass an index beyond its end. Entries count from 1, so n = 10 gives links[9], while 0 and 11
    // give null.
    std::string* links[] = {&link1, &link2, &link3, &link4, &link5, &link6, &link7, &link8, &link9, &link10};
    return n >= 1 && n <= kEntries ? links[n - 1] : nullptr;
}

void ButtonMonster::awake() {
    Monster() = 1;
    animator = engine::Ref(gameObject().getComponent<engine::Animator>());
    const auto& fromSettings = Settings::get().monsterLinks;
    // The bound keeps i + 1 within 1..10, so link() cannot return null here and l needs no check.
    // A link set in the scene wins over the settings.
    for (std::size_t i = 0; i < fromSettings.size() && i < kEntries; ++i)
        if (std::string* l = link(static_cast<std::int64_t>(i) + 1); l->empty()) *l = fromSettings[i];
    // Must follow the loop, since it copies the link text as it stands at that moment.
    SetLink();
}

void ButtonMonster::ClickMonsterRight() {
    ++Monster();
    engine::log::info(std::to_string(Monster()));
    if (Monster() > kEntries) Monster() = 1;
    SetLink();
}

void ButtonMonster::ClickMonsterLeft() {
    --Monster();
    engine::log::info(std::to_string(Monster()));
    // From 1 the counter drops to 0, is logged as 0 and becomes 10.
    if (Monster() < 1) Monster() = kEntries;
    SetLink();
}

void ButtonMonster::SetLink() {
    // Code that changes Monster() directly has to call this too, or ClickURL keeps opening the
    // former entry's link.
    if (std::string* l = link(Monster())) _actualLink = *l;
}

void ButtonMonster::ClickURL() {
    if (!_actualLink.empty()) engine::Application::openURL(_actualLink);
}

void ButtonMonster::AnimMonster() { playState(animator.get(), "monster_" + std::to_string(Monster() - 1)); }

void ButtonSnail::describe(engine::TypeBuilder<ButtonSnail>& t) {
    t.field("animator", &ButtonSnail::animator);
    t.message("ClickMonsterRight", &ButtonSnail::ClickMonsterRight);
    t.message("ClickMonsterLeft", &ButtonSnail::ClickMonsterLeft);
    t.message("AnimSnail", &ButtonSnail::AnimSnail);
}

void ButtonSnail::awake() {
    Monster() = 1;
    animator = engine::Ref(gameObject().getComponent<engine::Animator>());
}

void ButtonSnail::ClickMonsterRight() {
    ++Monster();
    engine::log::info(std::to_string(Monster()));
    if (Monster() > kEntries) Monster() = 1;
}

void ButtonSnail::ClickMonsterLeft() {
    --Monster();
    engine::log::info(std::to_string(Monster()));
    if (Monster() < 1) Monster() = kEntries;
}

void ButtonSnail::AnimSnail() {
    // Monster() hands out a reference, so other code can set any value; 15 would otherwise ask for
    // "Snail_14", beyond the last entry's "Snail_13".
    if (Monster() < 1 || Monster() > kEntries) return;
    playState(animator.get(), "Snail_" + std::to_string(Monster() - 1));
}

}  // namespace game
