#pragma once
// LoadErrorNotice: the banner that tells the player a scene could not be loaded (a damaged
// or missing level file), that progress cannot be saved, or that a link or folder did not open
// (no browser or file manager answered). The scene that was running stays;
// the banner sits on top of it for `seconds` of real time and then removes itself. The details
// are in the log. It lies where it covers none of the screen's controls (see `places`), and
// looks again when the screen turns or another scene comes up under it.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Engine;
class Text;
struct OpenFailure;
}  // namespace engine

namespace game {

class LoadErrorNotice : public engine::Component {
public:
    static constexpr const char* kTypeName = "LoadErrorNotice";
    static void describe(engine::TypeBuilder<LoadErrorNotice>& t);

    engine::Ref<engine::Text> label;
    float seconds = 4.0f;
    // The strip.
    engine::Ref<engine::GameObject> banner;
    // Rectangles the strip may take, best first (empty objects under the notice's canvas with
    // a landscape rect and a PortraitLayout): the first that meets no control of the screen and
    // not the ad banner's room, else the one that covers least of them.
    std::vector<engine::Ref<engine::GameObject>> places;

    void update() override;

    // Shows the banner for the named scene over the active scene (one at a time).
    static void show(const std::string& sceneName);
    // Shows the banner with this text (one at a time).
    static void showText(const std::string& text, float seconds = 4.0f);
    // Shows the banner whenever a scene load is refused, when the preference store cannot
    // keep this run's changes, and when a link or folder could not be opened.
    static void install(engine::Engine& engine);
    // The line for a link or folder that did not open ("No web browser could open the page.").
    static std::string openFailedText(const engine::OpenFailure& failure);

private:
    void place();

    double shown_ = 0.0;
    // What the strip was placed for; a change is placed one frame later, once the interface's
    // layout pass has put the new screen or scene in its final rectangles.
    glm::vec2 placedFor_{0.0f};
    std::string placedScene_;
    bool changeSeen_ = false;
};

}  // namespace game
