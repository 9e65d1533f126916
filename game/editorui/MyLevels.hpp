#pragma once
// MyLevels: the "My levels" panel of level select. It lists the levels the player saved in
// the editor (the user levels folder) as buttons; a tap plays that level (game/editorui/
// EditorPlay), whose menus lead back to level select. An empty list says how to make one.
// A level that no longer reads shows the loader's message in the panel and nothing starts.
// Each level can be exported as a file of its own, and all of them as one level pack: into the
// "exports" folder of the user data folder on the desktop (the panel says where), as a download
// in the browser.
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Text;
}

namespace game {

class MyLevels : public engine::Component {
public:
    static constexpr const char* kTypeName = "MyLevels";
    static void describe(engine::TypeBuilder<MyLevels>& t);

    engine::Ref<engine::GameObject> panel;   // shown by the "My levels" button
    engine::Ref<engine::GameObject> list;    // holds the entries
    engine::Ref<engine::GameObject> entry;   // inactive template of an entry
    engine::Ref<engine::Text> message;       // the empty list's line, or a refused level's message
    engine::Ref<engine::Text> note;          // where an export went

    static constexpr size_t kMaxShown = 12;

    void OnClick(engine::GameObject* g);
    void open();
    void close();
    void play(const std::string& name);
    // Writes the level (or, for an empty name, all of them as a pack) as a file to hand on.
    void exportLevels(const std::string& name);

private:
    void say(const std::string& text);
    std::vector<std::string> names_;
};

}  // namespace game
