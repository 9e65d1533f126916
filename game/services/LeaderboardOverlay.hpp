#pragma once
// LeaderboardOverlay: the desktop build's leaderboard and achievement screens. The local social
// service has no screens of its own; it hands them to the game, which places this overlay
// (assets/prefabs/leaderboard_overlay.json) over the current scene: the total score and each
// level's best score (or, for achievements, each level's stars), read from the preference
// store when it opens. The player closes it with its "btnClose" button or the back key; while
// it is open the back key does nothing else. It belongs to the scene it opened in and goes
// with it. Not for phone builds, whose services draw their own screens.
#include <glm/glm.hpp>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Engine;
class Text;
}  // namespace engine

namespace game {

class LeaderboardOverlay : public engine::Component {
public:
    static constexpr const char* kTypeName = "LeaderboardOverlay";
    static void describe(engine::TypeBuilder<LeaderboardOverlay>& t);

    // "leaderboard" or "achievements".
    std::string screen = "leaderboard";
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> total;
    engine::Ref<engine::GameObject> grid;
    engine::Ref<engine::GameObject> cell;  // inactive template of one level's line

    // Fills the texts from the preference store (again, when already shown).
    void refresh();
    void close();
    void start() override;
    void update() override;
    void onDestroy() override;

    // Opens the overlay in the active scene, or refreshes the one already open. None when the
    // prefab cannot be placed (logged).
    static LeaderboardOverlay* show(const std::string& screen);
    static LeaderboardOverlay* current();
    // True while an overlay is open or closing this frame: the back key belongs to it.
    static bool isOpen();
    // Gives the engine's local social service its screens; nothing for other services.
    static void install(engine::Engine& engine);

    static constexpr const char* kPrefab = "leaderboard_overlay.json";

private:
    static std::string text(const std::string& key, const std::string& fallback);
    static engine::Ref<LeaderboardOverlay>& open();  // the running engine's open overlay
    bool filled_ = false;
    glm::vec2 laidOut_{0.0f};  // the grid's size the lines were laid out for
};

}  // namespace game
