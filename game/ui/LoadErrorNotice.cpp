#include "game/ui/LoadErrorNotice.hpp"

#include "engine/app/engine.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/context.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/platform/application.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/scene/scene_loader.hpp"
#include "engine/ui/text.hpp"
#include "game/common/Localization.hpp"

namespace game {

namespace {
constexpr const char* kPrefab = "load_error_notice.json";
// The notice on screen, if any, of the running engine.
struct OpenNotice {
    engine::Ref<LoadErrorNotice> ref;
};
engine::Ref<LoadErrorNotice>& openNotice() { return engine::CoreContext::running<OpenNotice>().ref; }
}  // namespace

void LoadErrorNotice::describe(engine::TypeBuilder<LoadErrorNotice>& t) {
    t.field("label", &LoadErrorNotice::label);
    t.field("seconds", &LoadErrorNotice::seconds);
}

void LoadErrorNotice::update() {
    shown_ += engine::Time::unscaledDeltaTime();
    if (shown_ >= seconds) engine::GameObject::destroy(&gameObject());
}

void LoadErrorNotice::showText(const std::string& message, float seconds) {
    if (LoadErrorNotice* open = openNotice().get(); open && !open->isDestroying())
        engine::GameObject::destroy(&open->gameObject());
    engine::Result<engine::GameObject*> placed = engine::instantiatePrefab(kPrefab);
    engine::GameObject* root = placed.value_or(nullptr);
    LoadErrorNotice* notice = root ? root->getComponent<LoadErrorNotice>() : nullptr;
    if (!notice) {
        engine::log::error(root ? std::string(kPrefab) + ": the root object has no LoadErrorNotice"
                                : "cannot show the notice '" + message + "': " + placed.error());
        if (root) engine::GameObject::destroy(root);
        return;
    }
    notice->seconds = seconds;
    // It outlives a scene change (the splash leads on to the title at once) until its time is up.
    engine::GameObject::dontDestroyOnLoad(root);
    if (engine::Text* text = notice->label.get()) text->setText(message);
    openNotice() = engine::Ref(notice);
}

void LoadErrorNotice::show(const std::string&) {
    std::string message = Localization::Get("loadFailed");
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

void LoadErrorNotice::install(engine::Engine& engine) {
    engine.scenes().setLoadFailedHandler([](const std::string& scene, const std::string&) { show(scene); });
    // The reason is in the log; the player learns what it means for them, once.
    if (auto* store = engine.module<engine::PrefStore>())
        store->setProblemListener([](const std::string&) {
            std::string message = Localization::Get("saveFailed");
            if (message == "saveFailed") message = "Progress cannot be saved: this game's changes will be lost.";
            showText(message, 8.0f);
        });
    // What went wrong is in the log; the player learns that nothing opened, and what did not.
    engine::Application::setOpenFailureListener(
        [](const engine::OpenFailure& failure) { showText(openFailedText(failure)); });
}

}  // namespace game
