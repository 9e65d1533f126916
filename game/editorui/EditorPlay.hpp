#pragma once
// Playing a level that is not one of the game's numbered ones: a test play from the editor,
// or a level of the player's own from "My levels". The level is written, with the play bar
// (assets/prefabs/editor_play_hud.json) added to its objects, to the session's play file and
// loaded from there; a scene loaded from a file ("test-play.level") never touches the
// numbered levels' saved progress, and a test play shows no ads. EditorPlayHud is the play bar:
// back to where the play came from, the taps recorded so far, and, after a winning test play,
// "Use as solution" or, for a cheap win the level should not allow, "Must not win" (the level's
// own fast-forward button sets the speed).
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "game/editorui/EditorSession.hpp"

namespace engine {
class Canvas;
class Text;
}

namespace game {

// Writes doc with the play bar and loads it at the end of the frame. fromTap > 0 replays the
// first fromTap taps of the stored solution, then the player takes over; name is what the
// level's label shows for a level of the player's own. A failure with the game's own message
// when the level cannot be played.
engine::Result<void> startPlay(const EditorDocument& doc, EditorSession::PlayMode mode, int fromTap,
                               const std::string& name);

// A recorded tap as a solution line: game seconds since the load, rounded down to the
// millisecond so that a replay at normal speed fires in the same frame.
std::string tapLine(double seconds, const std::string& object);

class EditorPlayHud : public engine::Component {
public:
    static constexpr const char* kTypeName = "EditorPlayHud";
    static void describe(engine::TypeBuilder<EditorPlayHud>& t);

    engine::Ref<engine::Text> taps;            // "Taps: 3"
    engine::Ref<engine::GameObject> useSolution;
    engine::Ref<engine::Text> useSolutionLabel;
    engine::Ref<engine::GameObject> mustNotWin;
    engine::Ref<engine::Text> mustNotWinLabel;
    engine::Ref<engine::Canvas> canvas;        // the bar's own canvas

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void OnClick(engine::GameObject* g);

    // Leaves for the editor (test play) or level select (a level of the player's own).
    void leave();
    void record(engine::GameObject& tapped);

private:
    // While the level's menu (pause, fail) or its share pop-up is open the bar sits under the
    // level's canvas: that panel's veil dims it and takes the presses meant for it.
    void keepUnderOpenPanels();

    double loadedAt_ = 0.0;
    bool won_ = false;
    int ownOrder_ = 0;                                  // the canvas's order from the prefab
    engine::Ref<engine::GameObject> levelMenu_, sharePopup_;
};

}  // namespace game
