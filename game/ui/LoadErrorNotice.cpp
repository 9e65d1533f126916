/*
 * Puts a short message over the current scene when a load, a save or the opening of a link or
 * folder fails. install() hooks the three failure sources, and each handler picks a text and ends
 * in showText, which replaces any notice still open with a new one made from the prefab. From then
 * on update() counts the time down and calls place() again when the screen size or scene changes.
 * place() chooses among the prefab's candidate spots the one that covers the least of the controls
 * on screen.
 */
#include "game/ui/LoadErrorNotice.hpp"

#include <algorithm>

#include "engine/app/engine.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/platform/application.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/scene/scene_loader.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/screen_report.hpp"
#include "engine/ui/text.hpp"
#include "game/common/Localization.hpp"

namespace game {

namespace {
constexpr const char* kPrefab = "load_error_notice.json";
// The notice on screen, if any, of the running engine.
struct OpenNotice {
    // Kept per running engine and not as a plain global. The reference may outlast the notice, so
    // its get() is tested before use.
    engine::Ref<LoadErrorNotice> ref;
};
engine::Ref<LoadErrorNotice>& openNotice() { return engine::CoreContext::running<OpenNotice>().ref; }
}  // namespace

void LoadErrorNotice::describe(engine::TypeBuilder<LoadErrorNotice>& t) {
    t.field("label", &LoadErrorNotice::label);
    t.field("seconds", &LoadErrorNotice::seconds);
    t.field("banner", &LoadErrorNotice::banner);
    t.field("places", &LoadErrorNotice::places);
}

void LoadErrorNotice::update() {
    // Unscaled time lets the notice run out even while a pause holds the time scale at 0.
    shown_ += engine::Time::unscaledDeltaTime();
    if (shown_ >= seconds) {
        engine::GameObject::destroy(&gameObject());
        return;
    }
    const glm::vec2 size = engine::Canvas::screenSize();
    const std::string& scene = engine::Engine::instance().scenes().activeSceneName();
    if (size == placedFor_ && scene == placedScene_) return;
    // The move waits one frame: in frame N the change is only noted, and in frame N + 1 the
    // comparison still differs and place() reads the rectangles that the layout has settled by
    // then.
    if (!changeSeen_) {  // the layout pass of this frame puts the change in place
        changeSeen_ = true;
        return;
    }
    changeSeen_ = false;
    placedFor_ = size;
    placedScene_ = scene;
    place();
}

namespace {

// Takes the smallest and largest x and y over all corners, so the box is upright and its width and
// height are not negative even for a turned or mirrored rectangle.
engine::Rect screenBox(const engine::RectTransform& rt) {
    const auto c = rt.worldCorners();
    glm::vec2 lo(c[0]), hi(c[0]);
    for (const auto& p : c) {
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Area shared by two boxes. A box from (0, 0) to (100, 50) and one from (60, 30) to (160, 80)
// share 40 by 20, so 800. Boxes that are apart or only touch give 0, because both sides must be
// positive; otherwise two negative sides would multiply to a false area.
float overlap(const engine::Rect& a, const engine::Rect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0.0f && h > 0.0f ? w * h : 0.0f;
}

}  // namespace

// Without a banner that has a rectangle there is nothing to move, and the notice stays where the
// prefab puts it.
void LoadErrorNotice::place() {
    engine::GameObject* strip = banner.get();
    auto* stripRect = strip ? dynamic_cast<engine::RectTransform*>(&strip->transform()) : nullptr;
    if (!stripRect) return;
    const engine::ScreenLayout screen = engine::screenLayout();
    std::vector<engine::Rect> taken;
    for (const auto& c : screen.controls) taken.push_back(c.rect);
    if (screen.bannerAllowed) taken.push_back(screen.banner);
    const engine::Rect whole{0.0f, 0.0f, screen.size.x, screen.size.y};

    const engine::RectTransform* best = nullptr;
    float bestCover = 0.0f;
    for (const auto& ref : places) {
        engine::GameObject* g = ref.get();
        auto* rt = g ? dynamic_cast<const engine::RectTransform*>(&g->transform()) : nullptr;
        if (!rt) continue;
        const engine::Rect r = screenBox(*rt);
        // The cost starts with the area outside the screen: a 300 by 50 spot with 10 of its height
        // off the edge starts at 15000 - 12000 = 3000. Each occupied box then adds its share, so
        // an area under two of them counts twice.
        float cover = r.width * r.height - overlap(r, whole);  // off the screen counts too
        for (const auto& t : taken) cover += overlap(r, t);
        // The strict comparison keeps the earlier spot on a tie, so the order of places is an
        // order of preference.
        if (!best || cover < bestCover) {
            best = rt;
            bestCover = cover;
        }
        // No later spot can cost less than nothing, so the search ends.
        if (cover <= 0.0f) break;
    }
    // The banner takes over the spot's anchors and size, not just its position; with no usable
    // spot it keeps its own.
    if (best)
        stripRect->place(best->anchorMin(), best->anchorMax(), best->pivot(), best->anchoredPosition(),
                         best->sizeDelta());
}

void LoadErrorNotice::showText(const std::string& message, float seconds) {
    // One notice at a time: the older one goes first, unless its time is already up and it is
    // being destroyed.
    if (LoadErrorNotice* open = openNotice().get(); open && !open->isDestroying())
        engine::GameObject::destroy(&open->gameObject());
    engine::Result<engine::GameObject*> placed = engine::instantiatePrefab(kPrefab);
    engine::GameObject* root = placed.value_or(nullptr);
    LoadErrorNotice* notice = root ? root->getComponent<LoadErrorNotice>() : nullptr;
    if (!notice) {
        // When the prefab cannot be placed, the message itself goes to the log, so its text is not
        // lost.
        engine::log::error(root ? std::string(kPrefab) + ": the root object has no LoadErrorNotice"
                                : "cannot show the notice '" + message + "': " + placed.error());
        if (root) engine::GameObject::destroy(root);
        return;
    }
    notice->seconds = seconds;
    // It outlives a scene change (the splash leads on to the title at once) until its time is up.
    engine::GameObject::dontDestroyOnLoad(root);
    if (engine::Text* text = notice->label.get()) text->setText(message);
    // Placed at once, so it does not first appear in the prefab's spot. Recording the size and
    // scene afterwards keeps update() from taking its first frame for a change.
    notice->place();
    notice->placedFor_ = engine::Canvas::screenSize();
    notice->placedScene_ = engine::Engine::instance().scenes().activeSceneName();
    openNotice() = engine::Ref(notice);
}

void LoadErrorNotice::show(const std::string&) {
    std::string message = Localization::Get("loadFailed");
    // Get returns the key itself when it has no text for it, so equality with the key means that
    // the English fallback is needed. openFailedText and the save handler use the same test.
    if (message == "loadFailed") message = "This level could not be loaded.";  // no language table
    showText(message);
}

std::string LoadErrorNotice::openFailedText(const engine::OpenFailure& failure) {
    // A folder goes to the opener as a file: URL; refused before that, it is a plain path.
    const std::string& t = failure.target;
    const bool folder = t.rfind("file:", 0) == 0 || t.rfind('/', 0) == 0;
    const char* key = folder ? "openFolderFailed" : "openLinkFailed";
    std::string message = Localization::Get(key);
    if (message == key)  // no language table
        message = folder ? "No file manager could open the folder." : "No web browser could open the page.";
    return message;
}

// The handlers capture nothing and reach the open notice through the running engine, so they do
// not depend on any notice or scene being alive. An engine without a preference store simply gets
// no save listener.
void LoadErrorNotice::install(engine::Engine& engine) {
    engine.scenes().setLoadFailedHandler([](const std::string& scene, const std::string&) { show(scene); });
    // The reason is in the log; the player learns what it means for them, once.
    if (auto* store = engine.module<engine::PrefStore>())
        store->setProblemListener([](const std::string&) {
            std::string message = Localization::Get("saveFailed");
            if (message == "saveFailed") message = "Progress cannot be saved: this game's changes will be lost.";
            // Given 8 seconds of its own in place of the default time.
            showText(message, 8.0f);
        });
    // What went wrong is in the log; the player learns that nothing opened, and what did not.
    engine::Application::setOpenFailureListener(
        [](const engine::OpenFailure& failure) { showText(openFailedText(failure)); });
}

}  // namespace game
