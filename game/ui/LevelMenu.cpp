/*
 * Builds a paged grid of level buttons from templates, moves between its pages and opens the
 * chosen level behind a fade to black. start() loads the saved data first, since buildView reads
 * stars, locks and texts from it. A drag comes in through move and ends in swipePage, which picks
 * GoRight, GoLeft or returnPage; these start one tween of the page row, and dotclicked ends it.
 * Two flags keep this in order: canmove is false while a page tween runs, and isMoving is true
 * during a drag. Scene changes go through fadeIn, whose tween ends in fadeInOver.
 */
#include "game/ui/LevelMenu.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/app/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/platform/application.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/audio/GameManager.hpp"
#include "game/common/Localization.hpp"
#include "game/state/GameData.hpp"

namespace game {

namespace {

constexpr double kPageTweenSeconds = 0.3;

// The whole number that a text holds, or none.
bool parseWhole(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    // from_chars stops at the first character that is not part of a number, so p == end demands
    // that the whole text was used: "12" gives 12, while "12a" and an empty text are refused. A
    // number too large for int sets ec. A minus sign is accepted, so a caller that needs a range
    // checks it.
    return ec == std::errc() && p == end && !s.empty();
}

engine::Text* firstLabel(engine::GameObject& g) { return g.getComponentInChildren<engine::Text>(true); }

void openScene(const std::string& name) { engine::Engine::instance().scenes().loadScene(name); }

}  // namespace

void LevelMenu::describe(engine::TypeBuilder<LevelMenu>& t) {
    t.field("levelButton", &LevelMenu::levelButton);
    t.field("dot", &LevelMenu::dot);
    t.field("perpage", &LevelMenu::perpage);
    t.field("mask", &LevelMenu::mask);
    t.field("mainContainer", &LevelMenu::mainContainer);
    t.field("groups", &LevelMenu::groups);
    t.field("gContainer", &LevelMenu::gContainer);
    t.field("pageDots", &LevelMenu::pageDots);
    t.field("page", &LevelMenu::page);
    t.field("pages", &LevelMenu::pages);
    t.field("isMoving", &LevelMenu::isMoving);
    t.field("canmove", &LevelMenu::canmove);
    t.message("move", &LevelMenu::move);
    t.message("swipePage", &LevelMenu::swipePage);
    t.message("GoRight", &LevelMenu::GoRight);
    t.message("GoLeft", &LevelMenu::GoLeft);
    t.message("returnPage", &LevelMenu::returnPage);
    t.message("clickDot", &LevelMenu::clickDot);
    t.message("clickLevel", &LevelMenu::clickLevel);
    t.message("continueLevel", &LevelMenu::continueLevel);
    t.message("backMain", &LevelMenu::backMain);
    t.message("loadGameScene", &LevelMenu::loadGameScene);
    t.message("loadMainScene", &LevelMenu::loadMainScene);
    t.message("loadMoreScene", &LevelMenu::loadMoreScene);
    t.message("loadShopScene", &LevelMenu::loadShopScene);
    t.message("dotclicked", &LevelMenu::dotclicked);
    t.message("OnUpdateTween", &LevelMenu::OnUpdateTween);
    t.message("fadeOutOver", &LevelMenu::fadeOutOver);
    t.message("fadeInOver", &LevelMenu::fadeInOver);
    t.routine("swiped", &LevelMenu::swiped);
}

void LevelMenu::start() {
    GameManager::getInstance()->init();
    GameData* data = GameData::getInstance();
    data->resetData();
    if (Localization* loc = Localization::Instance()) loc->SetLanguage(data->GetSystemLaguage());

    // perpage is the divisor for the page count and for each button's page, so it has to be at
    // least 1 before buildView runs.
    if (perpage < 1) {
        engine::log::warning("LevelMenu on " + where() + ": perpage " + std::to_string(perpage) + " is not a positive count; using 10");
        perpage = 10;
    }
    buildView();

    groups.clear();
    // The lookup by name replaces any reference set in the scene. move() shifts the children of
    // this object, so without it a drag moves nothing.
    mainContainer = engine::Ref(engine::GameObject::find("mainContainer"));
    if (engine::GameObject* mc = mainContainer.get())
        for (const auto& child : mc->children()) groups.emplace_back(child.get());
}

// Gives 0 when "bg" is missing or has no rectangle; lateUpdate takes that as no width to lay out
// by.
float LevelMenu::screenWidth() const {
    engine::Transform* bgT = transform().find("bg");
    auto* bg = bgT ? dynamic_cast<engine::RectTransform*>(bgT) : nullptr;
    return bg ? bg->rect().width : 0.0f;
}

void LevelMenu::lateUpdate() {
    const float W = screenWidth();
    // A change under half a unit is ignored. During a tween or a drag the new layout waits,
    // because moving the row then would work against them; pageSpacing_ keeps its old value, so
    // the difference is found again in a later frame.
    if (pageSpacing_ <= 0.0f || W <= 0.0f || std::abs(W - pageSpacing_) < 0.5f || !canmove || isMoving) return;
    pageSpacing_ = W;
    for (size_t b = 0; b < gContainer.size(); ++b)
        if (engine::GameObject* c = gContainer[b].get()) {
            c->transform().setLocalPosition(glm::vec3(W * static_cast<float>(b), 0.0f, 0.0f));
            if (engine::GameObject* row = c->parent(); row && static_cast<int>(b) == page) {
                glm::vec3 p = row->transform().localPosition();
                // The row is shifted back by the current page's offset, which brings that page to
                // 0. For W = 1000 and page 2, the containers lie at 0, 1000 and 2000 and the row
                // at -2000.
                row->transform().setLocalPosition(glm::vec3(-W * static_cast<float>(b), p.y, p.z));
            }
        }
}

// The steps depend on their order: the width sets the page spacing, the page containers come
// before the buttons that go into them, and the total and stars must already be loaded.
void LevelMenu::buildView() {
    GameData* data = GameData::getInstance();
    const int total = GameData::totalLevel();

    if (!transform().find("bg")) {
        engine::log::warning("LevelMenu on " + where() + ": no interface child 'bg'");
        return;
    }
    const float W = screenWidth();
    pageSpacing_ = W;

    // This is the index of the last page, not the number of pages. With 10 per page, 25 levels
    // give 24 / 10 = 2, so pages 0 to 2; 20 levels give 19 / 10 = 1, with no empty third page.
    pages = (total - 1) / perpage;
    pageDots.clear();
    if (engine::GameObject* tmpl = dot.get()) {
        engine::Transform* holder = tmpl->transform().parent();
        for (int j = 0; j <= pages; ++j) {
            engine::GameObject* d = engine::GameObject::instantiate(*tmpl, holder);
            d->setActive(true);
            // clickDot reads the page number back out of this name, so the four characters before
            // the number are fixed.
            d->setName("dot_" + std::to_string(j));
            pageDots.emplace_back(d);
        }
        setpageDot();
    }

    // Started ahead of the template check below, so the black mask clears even when no buttons can
    // be built.
    fadeOut();

    engine::GameObject* tmpl = levelButton.get();
    engine::GameObject* page0 = tmpl ? tmpl->parent() : nullptr;
    engine::GameObject* row = page0 ? page0->parent() : nullptr;
    if (!row) {
        engine::log::warning("LevelMenu on " + where() + ": the level button template needs a page container inside a page row");
        return;
    }
    gContainer.clear();
    gContainer.emplace_back(page0);
    tmpl->transform().setLocalScale(glm::vec3(1.0f));
    // The copies are made before any level button exists, so each one carries page 0's own
    // children and none of its levels. For 25 levels at 10 per page, b runs over 1 and 2, which
    // together with page 0 matches pages = 2.
    for (int b = 1; b * perpage < total; ++b) {
        engine::GameObject* copy = engine::GameObject::instantiate(*page0, &row->transform());
        copy->transform().setLocalPosition(glm::vec3(W * static_cast<float>(b), 0.0f, 0.0f));
        gContainer.emplace_back(copy);
    }

    for (int i = 0; i < total; ++i) buildButton(i);

    if (engine::GameObject* score = engine::GameObject::find("txtScore"))
        if (engine::Text* t = firstLabel(*score))
            t->setText(Localization::Get("Total Score: ") + std::to_string(data->bestScore));
    if (engine::GameObject* confirm = engine::GameObject::find("confirm"))
        if (engine::Text* t = firstLabel(*confirm)) t->setText(Localization::Get("btnContinue"));
}

void LevelMenu::buildButton(int i) {
    GameData* data = GameData::getInstance();
    const int n = i + 1;
    // Whole division picks the page: with 10 per page, i = 9 goes to container 0 and i = 10 to
    // container 1. buildView has made a container for each i below the total.
    engine::GameObject* container = gContainer[static_cast<size_t>(i / perpage)].get();
    engine::GameObject* btn = engine::GameObject::instantiate(*levelButton.get(), &container->transform());
    btn->setActive(true);
    btn->transform().setLocalScale(glm::vec3(1.0f));

    engine::Text* label = firstLabel(*btn);
    if (label) label->setText(std::to_string(n));

    // The star list may be shorter than the level count; a level beyond its end shows no stars. A
    // value of 2 switches on star1 and star2, and one above 3 is held to 3.
    if (static_cast<size_t>(i) < data->lvStar.size()) {
        const int stars = data->lvStar[static_cast<size_t>(i)];
        for (int k = 1; k <= std::min(stars, 3); ++k)
            if (engine::Transform* s = btn->transform().find("star" + std::to_string(k)))
                if (auto* img = s->gameObject().getComponent<engine::Image>()) img->setEnabled(true);
    }

    engine::Transform* lock = btn->transform().find("lock");
    // A level this build does not ship stays locked, so a tap never fades into a missing scene.
    const bool shipped = engine::Engine::instance().scenes().indexOf("level" + std::to_string(n)).has_value();
    // i counts from 0, so with levelPassed at 3 the levels 1 to 4 are open and level 5 is locked.
    // The first level needs no progress, but it too has to be shipped.
    const bool locked = (i > 0 && i > data->levelPassed) || !shipped;
    if (locked) {
        if (label) label->setEnabled(false);
        // Leaving here keeps the lock visible and adds no click listener, so a locked button does
        // not reach clickLevel.
        return;
    }
    btn->setName("level" + std::to_string(n));
    if (auto* button = btn->getComponent<engine::Button>()) {
        // The listener holds references and not raw pointers, and looks the menu up on each click,
        // so a click that comes when the menu is gone does nothing.
        engine::Ref<LevelMenu> self(this);
        engine::Ref<engine::GameObject> target(btn);
        button->onClick.addListener([self, target](const engine::Value&) {
            if (LevelMenu* menu = self.get()) menu->clickLevel(target.get());
        });
    }
    if (lock) lock->gameObject().setActive(false);
}

// Brings the dots and both arrows in line with page and pages. It runs after the dots are built
// and again when a page tween ends, so the marks change when the page arrives and not when it sets
// off.
void LevelMenu::setpageDot() {
    for (size_t j = 0; j < pageDots.size(); ++j) {
        engine::GameObject* d = pageDots[j].get();
        engine::Image* img = d ? d->getComponentInChildren<engine::Image>(true) : nullptr;
        if (img) img->color = engine::Color(1, 1, 1, static_cast<int>(j) == page ? 1.0f : 0.5f);
    }
    // The page arrows grey out at the ends, where they have nowhere to go.
    auto arrow = [&](const char* name, bool live) {
        engine::Transform* t = transform().find(name);
        if (!t) return;
        if (auto* b = t->gameObject().getComponent<engine::Button>()) b->setInteractable(live);
        if (engine::Transform* icon = t->find("icon"))
            if (auto* img = icon->gameObject().getComponent<engine::Image>())
                img->color = engine::Color(1, 1, 1, live ? 1.0f : 0.35f);
    };
    // With a single page, page and pages are both 0 and neither arrow can be pressed.
    arrow("btnLeft", page > 0);
    arrow("btnRight", page < pages);
}

void LevelMenu::move(float dis) {
    // While a page tween owns the row, a drag is dropped, as the two would pull the same object.
    if (!canmove) return;
    if (engine::GameObject* mc = mainContainer.get())
        for (const auto& child : mc->children()) child->transform().translate(glm::vec3(dis, 0.0f, 0.0f));
    // From here until swiped() clears it, clickLevel opens nothing and lateUpdate leaves the
    // layout alone, so a drag that began on a level button does not start that level.
    isMoving = true;
}

// Ends a drag. The direction comes from where the current page now stands; force is compared by
// size alone, so its sign plays no part.
void LevelMenu::swipePage(float force) {
    engine::GameObject* current =
        (page >= 0 && static_cast<size_t>(page) < gContainer.size()) ? gContainer[static_cast<size_t>(page)].get() : nullptr;
    if (current) {
        // The current page's container: with the page row as the only child of
        // "mainContainer", that row's children are the pages.
        const float x = current->transform().position().x;
        const int S = engine::Application::screenWidth();
        bool forward, back;
        // A slow release needs a longer drag than a flick. On a screen 800 wide, a slow one goes
        // forward below x = 200 and back above 800; a flick goes forward below 400 and back above
        // 400. Anything else, or a step past the first or last page, returns to the current page.
        if (std::abs(force) < 1.0f) {
            forward = x < static_cast<float>(S / 4);
            back = !forward && x > static_cast<float>(S);
        } else {
            forward = x < static_cast<float>(S / 2);
            back = !forward && x > static_cast<float>(S / 2);
        }
        if (forward && page >= 0 && page < pages)
            GoRight();
        else if (back && page >= 1 && page <= pages)
            GoLeft();
        else
            returnPage();
    }
    // A routine still waiting from an earlier release is stopped first, so one at most is pending.
    stopRoutine("swiped");
    startRoutine("swiped");
}

engine::Routine LevelMenu::swiped() {
    // The flag is held to the end of the frame, so a button click that arrives in the same frame
    // as the release still counts as part of the drag.
    co_await engine::endOfFrame();
    isMoving = false;
}

void LevelMenu::startPageTween() {
    if (page < 0 || static_cast<size_t>(page) >= gContainer.size()) return;
    engine::GameObject* target = gContainer[static_cast<size_t>(page)].get();
    engine::GameObject* row = target ? target->parent() : nullptr;
    if (!row) return;
    // The row goes to minus the page's own offset: page 2 at x = 1600 needs the row at -1600. The
    // tween runs on the row, but dotclicked belongs to this component, hence the separate
    // completion target. Since dotclicked is what sets canmove again, ignoring the time scale also
    // keeps a scale of 0 from holding the menu still.
    engine::tween::moveTo(row, {{"x", -target->transform().localPosition().x},
                                {"islocal", true},
                                {"time", kPageTweenSeconds},
                                {"easetype", "easeOutExpo"},
                                {"ignoretimescale", true},
                                {"oncomplete", "dotclicked"},
                                {"oncompletetarget", &gameObject()}});
}

void LevelMenu::GoRight() {
    if (!canmove || page >= pages) return;
    // page changes before the tween starts, because startPageTween takes its goal from it; canmove
    // then blocks a second step until this one has landed.
    ++page;
    canmove = false;
    startPageTween();
    GameManager::getInstance()->playSfx("push");
}

void LevelMenu::GoLeft() {
    if (!canmove || page <= 0) return;
    --page;
    canmove = false;
    startPageTween();
    GameManager::getInstance()->playSfx("push");
}

// page stays as it is, so the tween undoes the drag offset. No sound is played, since the page
// does not change.
void LevelMenu::returnPage() {
    canmove = false;
    startPageTween();
}

void LevelMenu::clickDot(engine::GameObject* tdot) {
    engine::GameObject* d = tdot ? tdot->parent() : nullptr;
    // The clicked object is a child of the dot, and the parent carries the name. The length test
    // protects substr(4), which throws when the name is shorter; "dot_3" leaves "3", while a bare
    // "dot_" leaves an empty text that parseWhole refuses.
    if (!d || d->name().size() < 4) return;
    int target = 0;
    if (!parseWhole(d->name().substr(4), target) || target < 0 || target > pages ||
        static_cast<size_t>(target) >= gContainer.size()) {
        engine::log::warning("LevelMenu on " + where() + ": '" + d->name() + "' names no page");
        return;
    }
    page = target;
    canmove = false;
    startPageTween();
}

void LevelMenu::dotclicked() {
    canmove = true;
    setpageDot();
}

// The level is taken from the number on the button's label, so that label has to stay a plain
// number. "12" sets cLevel to 11, as cLevel counts from 0, and opens the scene "level12", as scene
// names count from 1.
void LevelMenu::clickLevel(engine::GameObject* tbtn) {
    GameManager::getInstance()->playSfx("click");
    if (isMoving || !tbtn) return;
    engine::Text* label = firstLabel(*tbtn);
    int n = 0;
    if (!label || !parseWhole(label->text, n)) return;
    GameData* data = GameData::getInstance();
    data->cLevel = n - 1;
    fadeIn("level" + std::to_string(data->cLevel + 1));
}

// levelPassed is also the index of the next level to play: 5 opens "level6". With 25 levels all
// passed, 25 is held to 24 and opens "level25" again.
void LevelMenu::continueLevel() {
    GameManager::getInstance()->playSfx("click");
    GameData* data = GameData::getInstance();
    // A damaged store may hold any number: Continue always opens one of the levels.
    data->cLevel = std::clamp(data->levelPassed, 0, GameData::totalLevel() - 1);
    fadeIn("level" + std::to_string(data->cLevel + 1));
}

void LevelMenu::backMain() {
    GameManager::getInstance()->playSfx("click");
    fadeIn("MainMenu");
}

void LevelMenu::loadGameScene() { openScene("Game"); }
void LevelMenu::loadMainScene() { openScene("MainMenu"); }
void LevelMenu::loadMoreScene() { openScene("MoreGames"); }
void LevelMenu::loadShopScene() { openScene("Shop"); }

// Takes the black away, whereas fadeIn brings it on. The mask's object is activated first because
// fadeOutOver switches it off at the end of each such fade.
void LevelMenu::fadeOut() {
    engine::Image* img = mask.get();
    if (!img) return;
    img->gameObject().setActive(true);
    img->setEnabled(true);
    OnUpdateTween(1.0f);
    engine::tween::valueTo(&gameObject(), {{"from", 1.0},
                                           {"to", 0.0},
                                           {"ignoretimescale", true},
                                           {"onupdate", "OnUpdateTween"},
                                           {"oncomplete", "fadeOutOver"}});
}

// Needs the mask, as the scene is loaded by the completion of its tween. While the mask is
// showing, a further request is dropped, so of two quick presses the first decides the scene, and
// a press during the opening fade has no effect.
void LevelMenu::fadeIn(std::string sceneName) {
    engine::Image* img = mask.get();
    if (!img) return;
    if (img->gameObject().activeInHierarchy() && img->enabled()) return;  // a fade is running
    img->gameObject().setActive(true);
    img->setEnabled(true);
    OnUpdateTween(0.0f);
    engine::tween::valueTo(&gameObject(), {{"from", 0.0},
                                           {"to", 1.0},
                                           {"ignoretimescale", true},
                                           {"onupdate", "OnUpdateTween"},
                                           {"oncomplete", "fadeInOver"},
                                           {"oncompleteparams", sceneName}});
}

void LevelMenu::OnUpdateTween(float value) {
    if (engine::Image* img = mask.get()) img->color = engine::Color(0, 0, 0, value);
}

void LevelMenu::fadeOutOver() {
    // Switching the object off is also what lets the next fadeIn pass its test for a running fade.
    if (engine::Image* img = mask.get()) img->gameObject().setActive(false);
}

// The mask stays on and black here, so the old scene does not show again before the new one
// replaces it.
void LevelMenu::fadeInOver(std::string sceneName) { openScene(sceneName); }

}  // namespace game
