/*
 * Shows level scores or stars in a screen placed from a prefab, with its lines built at run time
 * by copying a template cell once per level. show reuses the open overlay or places a new one, and
 * refresh reads the saved values and rebuilds the lines. update rebuilds when the grid changes
 * size and closes on the back key. One reference in the engine's running context records which
 * overlay is open; show sets it and onDestroy clears it.
 */
#include "game/services/LeaderboardOverlay.hpp"

#include "engine/app/engine.hpp"
#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/input/input.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/scene/scene_loader.hpp"
#include "engine/services/local_social_service.hpp"
#include "engine/services/services_module.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/audio/GameManager.hpp"
#include "game/common/Localization.hpp"
#include "game/state/GameData.hpp"
#include "game/state/PrefKeys.hpp"

namespace game {

namespace {
// Level lines are laid out in columns of this many rows, filling the grid's rectangle: more
// rows in a grid taller than wide (a phone held upright).
constexpr int kRows = 7;
constexpr int kRowsUpright = 12;
}  // namespace

void LeaderboardOverlay::describe(engine::TypeBuilder<LeaderboardOverlay>& t) {
    t.field("screen", &LeaderboardOverlay::screen);
    t.field("title", &LeaderboardOverlay::title);
    t.field("total", &LeaderboardOverlay::total);
    t.field("grid", &LeaderboardOverlay::grid);
    t.field("cell", &LeaderboardOverlay::cell);
    t.message("close", &LeaderboardOverlay::close);
    t.message("refresh", &LeaderboardOverlay::refresh);
}

std::string LeaderboardOverlay::text(const std::string& key, const std::string& fallback) {
    // A scene without language tables still gets readable English, without the missing
    // localization warning.
    return Localization::IsInstance() ? Localization::Get(key) : fallback;
}

void LeaderboardOverlay::start() {
    // show() has already filled an overlay that it placed; this covers one that was put in a scene
    // directly.
    if (!filled_) refresh();
}

void LeaderboardOverlay::refresh() {
    filled_ = true;
    const bool stars = screen == "achievements";
    if (title) title->text = stars ? text("achievementsTitle", "Stars") : text("leaderboardTitle", "Best scores");

    int sum = 0;
    // A level with no saved score counts as 0.
    for (int n = 1, last = GameData::totalLevel(); n <= last; ++n) sum += engine::Prefs::getInt(keys::levelScore(n), 0);
    if (total) total->text = text("leaderboardTotal", "Total") + ": " + std::to_string(sum);

    if (!grid || !cell) return;
    // Collected first, so that destroying lines does not disturb the walk over the children; the
    // template cell stays for the next refresh.
    std::vector<engine::GameObject*> old;
    for (const auto& c : grid->children())
        if (c.get() != cell.get()) old.push_back(c.get());
    for (engine::GameObject* g : old) engine::GameObject::destroy(g);

    auto* area = dynamic_cast<engine::RectTransform*>(&grid->transform());
    engine::Rect r = area ? area->rect() : engine::Rect{};
    // Recorded before the early return below, or update() could see a size change every frame and
    // refresh each time.
    laidOut_ = r.size();
    const int levels = GameData::totalLevel();
    if (levels < 1) return;
    const int rows = r.height > r.width ? kRowsUpright : kRows;
    // Rounds up: 30 levels in 7 rows give 36 / 7 = 5 columns, and in 12 rows 41 / 12 = 3.
    const int columns = (levels + rows - 1) / rows;
    const float w = r.width / static_cast<float>(columns), h = r.height / static_cast<float>(rows);
    const std::string label = text("levelLabel", "Level");
    for (int n = 1; n <= levels; ++n) {
        engine::GameObject* line = engine::GameObject::instantiate(*cell, &grid->transform());
        line->setName("level" + std::to_string(n));
        // Lines run down a column before moving right: with 7 rows, level 9 gives 8 / 7 = 1 and 8
        // % 7 = 1, the second row of the second column.
        int col = (n - 1) / rows, row = (n - 1) % rows;
        if (auto* rt = dynamic_cast<engine::RectTransform*>(&line->transform()))
            rt->place({0, 1}, {0, 1}, {0, 1}, {w * static_cast<float>(col), -h * static_cast<float>(row)}, {w, h});
        std::string value;
        if (stars) {
            // Star keys count levels from 0, score keys from 1.
            value = std::to_string(engine::Prefs::getInt(keys::levelStar(n - 1), 0)) + "/3";
        } else {
            int score = engine::Prefs::getInt(keys::levelScore(n), 0);
            value = score > 0 ? std::to_string(score) : "-";
        }
        if (auto* t = line->getComponent<engine::Text>()) t->text = label + " " + std::to_string(n) + ":  " + value;
        line->setActive(true);
    }
}

void LeaderboardOverlay::close() {
    // A second close on an object already going away would play the click again.
    if (isDestroying()) return;
    if (GameManager::hasInstance()) GameManager::getInstance()->playSfx("click");
    engine::GameObject::destroy(&gameObject());
}

void LeaderboardOverlay::update() {
    // A turned screen gives the grid another shape: the lines are laid out again.
    if (filled_ && grid)
        if (auto* area = dynamic_cast<engine::RectTransform*>(&grid->transform()); area && area->rect().size() != laidOut_)
            refresh();
    if (engine::Input::backKeyDown()) close();
}

void LeaderboardOverlay::onDestroy() {
    // A newer overlay may already hold the slot, so this clears just its own entry.
    if (open().get() == this) open().reset();
}

LeaderboardOverlay* LeaderboardOverlay::current() { return open().get(); }

namespace {
struct OpenOverlay {
    engine::Ref<LeaderboardOverlay> ref;
};
}  // namespace

engine::Ref<LeaderboardOverlay>& LeaderboardOverlay::open() { return engine::CoreContext::running<OpenOverlay>().ref; }

bool LeaderboardOverlay::isOpen() { return static_cast<bool>(open()); }

LeaderboardOverlay* LeaderboardOverlay::show(const std::string& screen) {
    // An overlay that is being destroyed is not reused, since it would vanish with the new
    // content.
    if (LeaderboardOverlay* o = open().get(); o && !o->isDestroying()) {
        o->screen = screen;
        o->refresh();
        return o;
    }
    engine::Result<engine::GameObject*> placed = engine::instantiatePrefab(kPrefab);
    engine::GameObject* root = placed.value_or(nullptr);
    LeaderboardOverlay* o = root ? root->getComponent<LeaderboardOverlay>() : nullptr;
    if (!o) {
        engine::log::error(root ? std::string(kPrefab) + ": the root object has no LeaderboardOverlay"
                                : "cannot show the " + screen + ": " + placed.error());
        // The instance is of no use without its component, and would otherwise stay in the scene.
        if (root) engine::GameObject::destroy(root);
        return nullptr;
    }
    o->screen = screen;
    // Fills the overlay now and sets filled_, so start() does not build the lines a second time.
    o->refresh();
    open() = engine::Ref(o);
    return o;
}

void LeaderboardOverlay::install(engine::Engine& engine) {
    auto* services = engine.module<engine::ServicesModule>();
    auto* local = services ? services->socialAs<engine::LocalSocialService>() : nullptr;
    if (!local) return;
    // The handler captures nothing, so it does not depend on the lifetime of this call's locals.
    local->setScreenHandler([](engine::LocalSocialService::Screen s) {
        show(s == engine::LocalSocialService::Screen::Achievements ? "achievements" : "leaderboard");
    });
}

}  // namespace game
