// Levels that travel: My levels exported as one pack file, and that file taken in on another
// data folder (dropped on the window, as the file picker and the page's upload hand files
// over), where level select lists every level with its proof and plays it.
#include "engine/platform/application.hpp"
#include "game/editorui/PackImports.hpp"
#include "tests/game/editorui/editor_ui_fixture.hpp"

namespace {

using namespace editoruitest;
using game::EditorSession;
namespace fs = std::filesystem;

class LevelPacksUi : public EditorUi {
protected:
    void install(engine::Engine& e) override {
        EditorUi::install(e);
        EditorSession& s = EditorSession::get();
        s.exportsFolder = (dir_ / "exports").string();
        s.packsFolder = (dir_ / "packs").string();
        s.proofProgram = SHAMBLE_PROGRAM;
        engine::RunOptions o;
        o.headless = true;  // the proofs are waited for, frame by frame
        engine::setRunOptions(o);
    }
    void levelSelect() {
        ASSERT_TRUE(engine_->scenes().loadSceneNow("LevelMenu"));
        runFor(1.2);
    }
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        for (int i = 0; engine::GameObject* r = obj("Canvas/packs/panel/list/packRow" + std::to_string(i)); ++i)
            out.push_back(r->getComponentInChildren<engine::Text>()->text);
        return out;
    }
};

TEST_F(LevelPacksUi, MyLevelsExportedAsAPackImportElsewhereWithEveryLevelProven) {
    for (const char* f : {"wall.level", "tall.level"}) {
        auto doc = game::EditorDocument::load(std::string(SHAMBLE_SOURCE_DIR) + "/tests/game/editor/fixtures/" + f);
        ASSERT_TRUE(doc) << doc.error();
        doc->author = "Ana";
        ASSERT_EQ(EditorSession::get().userLevels().save(fs::path(f).stem().string(), *doc).error_or(""), "");
    }
    levelSelect();
    click("Canvas/btnMyLevels");
    click("Canvas/myLevels/panel/btnMyLevelsExport");
    const std::string pack = (dir_ / "exports" / "my-levels.levelpack").string();
    ASSERT_TRUE(fs::exists(pack)) << text("Canvas/myLevels/panel/note");
    EXPECT_NE(text("Canvas/myLevels/panel/note").find(pack), std::string::npos) << "the message says where it went";
    click("Canvas/myLevels/panel/btnMyLevelsClose");

    // Another data folder: nothing there yet, then the file is handed over.
    EditorSession::get().packsFolder = (dir_ / "elsewhere" / "packs").string();
    EditorSession::forget();
    levelSelect();
    engine::Application::dropFile(pack);
    runFor(0.5);
    ASSERT_NE(obj("Canvas/packs"), nullptr) << "a file handed over opens the packs";
    EXPECT_NE(text("Canvas/packs/panel/message").find("2 levels taken in"), std::string::npos)
        << text("Canvas/packs/panel/message");
    runFor(1.5);  // one proof a frame or so, each waited for in a headless run
    ASSERT_EQ(rows(), std::vector<std::string>{"My levels  2 levels, 2 proven"});
    click("Canvas/packs/panel/list/packRow0");
    EXPECT_EQ(text("Canvas/packs/panel/heading"), "My levels  by Ana");
    EXPECT_EQ(rows(), (std::vector<std::string>{"1. tall  proven: 613, 3 stars", "2. wall  proven: 613, 3 stars"}));

    // A level of the pack plays as one of the player's own, and its menus lead back here.
    click("Canvas/packs/panel/list/packRow1");
    frame(2);
    ASSERT_EQ(scene(), "test-play.level");
    play("1.25 tap C_4_3\n");
    EXPECT_TRUE(runUntil([] { return game::MainScript::flags().isWin; }, 20.0));
}

TEST_F(LevelPacksUi, ALevelThatDoesNotProveIsListedWithWhy) {
    levelSelect();
    engine::Application::dropFile(std::string(SHAMBLE_SOURCE_DIR) + "/tests/game/editor/fixtures/no_win.level");
    runFor(1.0);
    click("Canvas/packs/panel/list/packRow0");
    // The row keeps to one line; the message says why in full.
    EXPECT_EQ(rows(), std::vector<std::string>{"1. no_win  not proven: the solution does not win: no..."});
    EXPECT_EQ(text("Canvas/packs/panel/message"),
              "1. no_win: the solution does not win: no zombie reached the brain in 60 s");
    // A file that is no pack is refused with the reader's words, and nothing is listed for it.
    const std::string bad = (dir_ / "bad.levelpack").string();
    std::ofstream(bad) << "{\"levelPack\": 1,\n \"levels\": 3}";
    engine::Application::dropFile(bad);
    runFor(0.2);
    EXPECT_EQ(text("Canvas/packs/panel/message"), "bad.levelpack, line 2: expected a list of the pack's levels, in play order");
    EXPECT_EQ(rows().size(), 1u) << "the packs are listed again, the refused file not among them";
}

}  // namespace
