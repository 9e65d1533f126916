/*
 * Five independent scene pieces that share no data with each other. The two label counters write
 * their text and then count up in update(), so their speed follows the frame rate. The image
 * switch and the toggle change their look when pressed, while clickbutton's operations all run
 * through go(), which logs a label and may load a scene.
 */
#include "game/shop/DecorButtons.hpp"

#include "engine/app/engine.hpp"
#include "engine/core/context.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace game {

void SwitchImageButton::describe(engine::TypeBuilder<SwitchImageButton>& t) {
    t.field("image1", &SwitchImageButton::image1);
    t.field("image2", &SwitchImageButton::image2);
    t.field("on", &SwitchImageButton::on);
    t.message("ChangeButtonImage", &SwitchImageButton::ChangeButtonImage);
}

void SwitchImageButton::show(const std::shared_ptr<engine::Sprite>& s) {
    // An unset picture is assigned as it is, which leaves the image without a sprite; an object
    // without an Image is left alone.
    if (auto* img = gameObject().getComponent<engine::Image>()) img->sprite = s;
}

void SwitchImageButton::start() { show(image1); }

void SwitchImageButton::ChangeButtonImage() {
    // The flag tells which picture the next press brings, not which one is showing: true brings
    // image2. A scene that stores it as true therefore gets image2 on the first press.
    if (on) {
        show(image2);
        on = false;
    } else {
        show(image1);
        on = true;
    }
}

void ToggleButton::describe(engine::TypeBuilder<ToggleButton>&) {}

void ToggleButton::click() {
    engine::Toggle::click();
    // The state is read only after the base class has handled the click, so the tint matches the
    // result of the click and not the state before it.
    if (engine::Graphic* g = effectiveTarget()) g->color = isOn() ? pressedColor : normalColor;
}

void clickbutton::describe(engine::TypeBuilder<clickbutton>& t) {
    t.message("ClickObtions", &clickbutton::ClickObtions);
    t.message("ClickPlay", &clickbutton::ClickPlay);
    t.message("ClickSound", &clickbutton::ClickSound);
    t.message("ClickMenu", &clickbutton::ClickMenu);
    t.message("ClickGame", &clickbutton::ClickGame);
    t.message("ClickReturn", &clickbutton::ClickReturn);
    t.message("ClickExit", &clickbutton::ClickExit);
    t.message("ClickRestart", &clickbutton::ClickRestart);
    t.message("ClickLoose", &clickbutton::ClickLoose);
    t.message("ClickRewards", &clickbutton::ClickRewards);
    t.message("ClickLogin", &clickbutton::ClickLogin);
    t.message("ClickCharacter", &clickbutton::ClickCharacter);
}

void clickbutton::go(const char* label, int buildIndex) {
    engine::log::info(label);
    // A negative index means log only, as ClickSound asks with -1. The test must let 0 through,
    // because ClickReturn loads scene 0.
    if (buildIndex >= 0) engine::Engine::instance().scenes().loadScene(buildIndex);
}

void clickbutton::ClickObtions() { go("Options", 5); }
void clickbutton::ClickPlay() { go("play", 4); }
void clickbutton::ClickSound() { go("Sound", -1); }
void clickbutton::ClickMenu() { go("Menu", 2); }
void clickbutton::ClickGame() { go("Game", 1); }
void clickbutton::ClickReturn() { go("Return", 0); }
void clickbutton::ClickExit() { go("Exit", 1); }  // a scene change, not a quit
void clickbutton::ClickRestart() { go("Restart", 1); }
void clickbutton::ClickLoose() { go("Loose", 3); }
void clickbutton::ClickRewards() { go("Rewards", 6); }
void clickbutton::ClickLogin() { go("Login", 7); }
void clickbutton::ClickCharacter() { go("Character", 8); }

namespace {
struct Score {
    std::int64_t value = 0;
};
}  // namespace

std::int64_t& scoremanager::score() { return engine::CoreContext::running<Score>().value; }

void scoremanager::describe(engine::TypeBuilder<scoremanager>& t) { t.field("text", &scoremanager::text); }

void scoremanager::awake() {
    text = engine::Ref(gameObject().getComponent<engine::Text>());
    // The count is shared, so another scoremanager waking up sets it back for labels already
    // running. Each instance also adds its own 1, so two live labels make it climb by 2 a frame.
    score() = 989959;
}

void scoremanager::update() {
    if (engine::Text* t = text.get()) t->setText(std::to_string(score()));
    ++score();
}

void RewardsManager::describe(engine::TypeBuilder<RewardsManager>& t) {
    t.field("count", &RewardsManager::count);
    t.field("text", &RewardsManager::text);
}

void RewardsManager::awake() {
    text = engine::Ref(gameObject().getComponent<engine::Text>());
    // Replaces any count stored in the scene. update() prints before it adds, so the first text is
    // "1%".
    count = 1;
}

void RewardsManager::update() {
    if (engine::Text* t = text.get()) t->setText(std::to_string(count) + "%");
    // Counts on even when the object has no Text to show it.
    ++count;
}

}  // namespace game
