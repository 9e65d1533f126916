#pragma once
// LevelPacksPanel: "Level packs" on level select, beside "My levels". It lists the packs taken
// in, then a pack's levels in its order, each with what its proof found: proven (score and
// stars), not proven (and why) or still being proven; a tap plays a level as one of the
// player's own (EditorPlay), whose menus lead back here. "Open a file" takes in a level or a
// pack through the desktop's file picker (where it has one) or the page's upload; files dropped
// on the window and `--import FILE` come in the same way. While level select is up it keeps the
// proofs going (PackImports) and shows their progress.
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Text;
}

namespace game {

class LevelPacksPanel : public engine::Component {
public:
    static constexpr const char* kTypeName = "LevelPacksPanel";
    static void describe(engine::TypeBuilder<LevelPacksPanel>& t);

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::GameObject> list;
    engine::Ref<engine::GameObject> entry;       // inactive template of a row
    engine::Ref<engine::Text> heading;
    engine::Ref<engine::Text> message;
    engine::Ref<engine::GameObject> openFile;    // "Open a file": hidden where there is no picker
    engine::Ref<engine::GameObject> backButton;  // from a pack's levels to the packs

    // Rows that fit the panel; a longer list is shown a page at a time, its first and last
    // rows leading to the page before and after.
    static constexpr size_t kRowsShown = 6;

    void start() override;
    void update() override;
    void OnClick(engine::GameObject* g);

    void open();
    void close();
    void showPacks();
    void showPack(const std::string& name);

private:
    void refresh();
    void say(const std::string& text);
    std::string pack_;                  // the pack whose levels are listed; empty: the packs
    size_t first_ = 0;                  // the first row shown
    size_t rowsOnPage_ = kRowsShown;
    std::vector<std::string> names_;    // what each row stands for: pack names or level paths
    std::vector<std::string> titles_;   // each row's level or pack title
    std::string shown_;                 // what the list shows, to redraw only on a change
    double nextRefresh_ = 0.0;
};

}  // namespace game
