/*
 * Plays a level document as a scene of its own. startPlay writes the document, with a HUD added,
 * to the session's play file and loads that; in the new scene EditorPlayHud notes the taps, offers
 * buttons after a win and leads back. The two sides share EditorSession: startPlay sets the mode,
 * name and replay count before the load, awake reads them, and the taps and the chosen button stay
 * there when the scene goes. MainScript's flags and the time scale are global, so startPlay and
 * leave both reset them.
 */
#include "game/editorui/EditorPlay.hpp"

#include <cmath>
#include <cstdio>

#include "engine/app/engine.hpp"
#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/input/input.hpp"
#include "engine/picking/world_picker.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/audio/GameManager.hpp"
#include "game/common/Localization.hpp"
#include "game/editorui/EditorUiText.hpp"
#include "game/extras/SharePreview.hpp"
#include "game/level/CharactorAction.hpp"
#include "game/level/MainScript.hpp"
#include "game/level/TouchBlock.hpp"
#include "game/state/GameData.hpp"

namespace game {


engine::Result<void> startPlay(const EditorDocument& doc, EditorSession::PlayMode mode, int fromTap,
                               const std::string& name) {
    // The compiled level is not used here; compiling first means that a level that cannot be built
    // fails before the file or the session is touched.
    if (auto level = doc.compile(); !level) return engine::fail(level.error());
    nlohmann::json j = doc.toJson();
    // j is a copy, so the HUD and the override go into the play file and the document stays as it
    // was.
    if (!j.contains("objects") || !j["objects"].is_array()) j["objects"] = nlohmann::json::array();
    j["objects"].push_back({{"prefab", "editor_play_hud.json"}});
    // A test play is the maker's, not a game: no interstitial when it is won.
    if (mode == EditorSession::PlayMode::TestPlay) {
        if (!j.contains("overrides") || !j["overrides"].is_object()) j["overrides"] = nlohmann::json::object();
        j["overrides"]["Main/MainScript"]["showAds"] = false;
    }
    const std::string path = EditorSession::playFile();
    if (std::string error; !engine::writeFileAtomically(path, j.dump(1) + "\n", error)) return engine::fail(error);

    EditorSession& s = EditorSession::get();
    // Closes a stroke that is still open before the scene changes, as its pointer release may not
    // arrive any more.
    if (s.model.inStroke()) s.model.endStroke();
    s.playMode = mode;
    s.playName = name;
    s.playFromTap = fromTap;
    s.lastTaps.clear();
    s.lastPlayWon = false;
    MainScript::flags().isPaused = MainScript::flags().isWin = MainScript::flags().isFail = false;
    engine::Time::setTimeScale(1.0);
    engine::Engine::instance().scenes().loadSceneFile(path);
    return {};
}

std::string tapLine(double seconds, const std::string& object) {
    // Rounds down to whole milliseconds; the 1e-6 keeps a product such as 1233.9999999 at 1234,
    // written "1.234". Negative times count as 0.
    const double ms = std::floor(std::max(0.0, seconds) * 1000.0 + 1e-6);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", ms / 1000.0);
    return std::string(buf) + " tap " + object;
}

void EditorPlayHud::describe(engine::TypeBuilder<EditorPlayHud>& t) {
    t.field("taps", &EditorPlayHud::taps);
    t.field("useSolution", &EditorPlayHud::useSolution);
    t.field("useSolutionLabel", &EditorPlayHud::useSolutionLabel);
    t.field("mustNotWin", &EditorPlayHud::mustNotWin);
    t.field("mustNotWinLabel", &EditorPlayHud::mustNotWinLabel);
    t.field("canvas", &EditorPlayHud::canvas);
    t.message("OnClick", &EditorPlayHud::OnClick);
}

void EditorPlayHud::awake() {
    EditorSession& s = EditorSession::get();
    // Not a numbered level: its clock starts at zero and its win is saved nowhere.
    GameData* data = GameData::getInstance();
    data->cLevel = 0;
    data->timeElasped = 0;
    MainScript::flags().returnScene = s.playMode == EditorSession::PlayMode::MyLevel ? "LevelMenu" : "Editor";
    loadedAt_ = engine::Time::time();
    s.lastTaps.clear();
    s.lastPlayWon = false;
    // The picker keeps this callback, so it holds a Ref and asks it on each press rather than
    // keeping a bare pointer to the HUD.
    engine::Ref<EditorPlayHud> self(this);
    engine::WorldPicker::setPressObserver([self](engine::GameObject& g) {
        if (EditorPlayHud* hud = self.get()) hud->record(g);
    });
    // Times count from the load, as a level's stored solution does.
    if (s.playFromTap <= 0 || s.playMode != EditorSession::PlayMode::TestPlay) return;
    auto level = s.doc().compile();
    if (!level) return;
    // Takes the first playFromTap actions, or all when there are fewer: 8 asked of a solution with
    // 5 gives 5.
    std::vector<engine::ScriptedAction> actions(level->solution.begin(),
                                                level->solution.begin() +
                                                    std::min<size_t>(level->solution.size(), static_cast<size_t>(s.playFromTap)));
    const double now = engine::Engine::instance().clock().unscaledTime;
    // Solution times count from the load and the script's from the engine clock, so an action at
    // 2.5 with the clock at 100 is due at 102.5.
    for (auto& a : actions) a.time += now;
    engine::Input::addScript(std::move(actions));
}

void EditorPlayHud::start() {
    EditorSession& s = EditorSession::get();
    const bool test = s.playMode != EditorSession::PlayMode::MyLevel;
    // A level of the player's own leads back to level select, not into the editor.
    if (!test)
        if (engine::GameObject* back = engine::GameObject::find("EditorPlayBar/canvas/btnEditor/icon"))
            if (auto* img = back->getComponent<engine::Image>()) img->sprite = engine::Sprite::load("sprites/icon_back.svg");
    // Both buttons stay hidden until update sees a win.
    if (engine::GameObject* u = useSolution.get()) u->setActive(false);
    if (engine::GameObject* m = mustNotWin.get()) m->setActive(false);
    // Kept so that keepUnderOpenPanels can restore the order after it lowered it to -1.
    if (engine::Canvas* c = canvas.get()) ownOrder_ = c->sortingOrder;
    if (engine::GameObject* main = engine::GameObject::find("Main"))
        if (auto* script = main->getComponent<MainScript>()) levelMenu_ = script->menu;
    if (engine::GameObject* share = engine::GameObject::find("UICanvas/share"))
        if (auto* preview = share->getComponent<SharePreview>()) sharePopup_ = preview->SharePopupWindow;
}

void EditorPlayHud::keepUnderOpenPanels() {
    engine::Canvas* c = canvas.get();
    if (!c) return;
    auto open = [](const engine::Ref<engine::GameObject>& g) { return g.get() && g.get()->activeInHierarchy(); };
    // Under the level's canvas, whose order is 0; the win panel opens no menu, so "Use as
    // solution" stays over it.
    const int want = open(levelMenu_) || open(sharePopup_) ? -1 : ownOrder_;
    if (c->sortingOrder != want) c->sortingOrder = want;
}

void EditorPlayHud::record(engine::GameObject& g) {
    // Only what a tap changes: blocks that take taps and zombies.
    auto* block = g.getComponent<TouchBlock>();
    // Presses on anything else, and those after the level is decided, are not part of a solution.
    const bool tappable = (block && block->cantouch) || g.getComponent<CharactorAction>();
    if (!tappable || MainScript::flags().isWin || MainScript::flags().isFail) return;
    EditorSession::get().lastTaps.push_back(tapLine(engine::Time::time() - loadedAt_, g.name()));
    if (engine::Text* t = taps.get())
        t->setText(Localization::Get("edTaps") + " " + std::to_string(EditorSession::get().lastTaps.size()));
}

void EditorPlayHud::update() {
    keepUnderOpenPanels();
    // The level's own label names a level number, which this level has none of.
    if (engine::GameObject* label = engine::GameObject::find("levelText"))
        if (auto* t = label->getComponent<engine::Text>()) {
            const EditorSession& session = EditorSession::get();
            // The text is compared on each frame, so a label that the level sets again is put
            // back.
            const std::string want = session.playMode == EditorSession::PlayMode::MyLevel ? session.playName
                                                                                          : Localization::Get("edTestPlay");
            if (t->text != want) t->setText(want);
        }
    EditorSession& s = EditorSession::get();
    if (MainScript::flags().isWin && !won_) {
        // won_ lets this run once per scene, as isWin stays set after the win. A win without taps
        // offers no buttons, nor does a MyLevel play.
        won_ = true;
        s.lastPlayWon = true;
        if (s.playMode != EditorSession::PlayMode::MyLevel && !s.lastTaps.empty())
            if (engine::GameObject* u = useSolution.get()) {
                u->setActive(true);
                if (engine::Text* l = useSolutionLabel.get())
                    l->setText(Localization::Get("edUseSolution") + " (" + std::to_string(s.lastTaps.size()) + ")");
                if (engine::GameObject* m = mustNotWin.get()) m->setActive(true);
                if (engine::Text* l = mustNotWinLabel.get()) l->setText(Localization::Get("edMustNotWin"));
            }
    }
}

void EditorPlayHud::onDestroy() {
    // The observer and returnScene are held outside this object, so they are cleared here;
    // otherwise the next scene would find them.
    engine::WorldPicker::setPressObserver(nullptr);
    MainScript::flags().returnScene.clear();
}

void EditorPlayHud::leave() {
    // The next scene must not start paused or already won, nor with the time stopped.
    MainScript::flags().isPaused = MainScript::flags().isWin = MainScript::flags().isFail = false;
    engine::Time::setTimeScale(1.0);
    GameManager::getInstance()->stopAllSFX();
    engine::Engine::instance().scenes().loadScene(MainScript::flags().returnScene.empty() ? "Editor" : MainScript::flags().returnScene);
}

void EditorPlayHud::OnClick(engine::GameObject* g) {
    if (!g) return;
    const std::string n = g->name();
    GameManager::getInstance()->playSfx("click");
    if (n == "btnEditor") {
        leave();
    } else if (n == "btnUseSolution") {
        // Set before leave, as the session carries the choice out of this scene.
        EditorSession::get().useLastTaps = true;
        leave();
    } else if (n == "btnMustNotWin") {
        EditorSession::get().forbidLastTaps = true;
        leave();
    }
}

}  // namespace game
