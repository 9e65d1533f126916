// The editor's panels as a level maker uses them: the solution as a list of taps that are
// moved and removed with the proof starting again each time, and the level's info typed into
// its fields, each an undo step, and a cheap win from a test play turned into an input that
// must not win.
#include <chrono>
#include <thread>

#include "tests/game/editorui/editor_ui_fixture.hpp"

namespace {

using namespace editoruitest;
using game::EditorSession;
namespace fs = std::filesystem;

class EditorPanels : public EditorUi {
protected:
    void openWalk(std::vector<std::string> solution = {}) {
        const std::string file = (dir_ / "walk.level").string();
        auto d = game::EditorDocument::load(kData + "walk.level");
        ASSERT_TRUE(d) << d.error();
        d->solution = std::move(solution);
        ASSERT_EQ(d->save(file).error_or(""), "");
        openEditor(file);
    }
};

TEST_F(EditorPanels, SolutionListMovesAndRemovesTapsAndTheProofRunsAgain) {
    // A real proof in a child process: its badge is what the maker reads.
    EditorSession::get().proofProgram = SHAMBLE_PROGRAM;
    openWalk({"0.500 tap C_5_2"});
    auto proved = [&] { return text("UICanvas/badge").rfind("Wins: ", 0) == 0; };
    auto waitProof = [&] {
        for (int i = 0; i < 600 && EditorSession::get().proof.state() == game::ProofJob::State::Running; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            frame();
        }
    };
    waitProof();
    ASSERT_TRUE(proved()) << text("UICanvas/badge");

    play("0 key l\n");
    ASSERT_NE(obj("UICanvas/solutionPanel/list/solRow0"), nullptr);
    EXPECT_EQ(text("UICanvas/solutionPanel/list/solRow0/label"), "1.  0.500 s   cracked block at 5, 2");
    // The tap's window, as the proof measured it: the zombie takes its time to reach the
    // block, so the tap wins early or late alike.
    EXPECT_EQ(text("UICanvas/solutionPanel/list/solRow0/window"), game::Localization::Get("edWindowAny"));
    click("UICanvas/solutionPanel/list/solRow0/solLater");
    EXPECT_EQ(doc().solution, std::vector<std::string>{"0.550 tap C_5_2"});
    EXPECT_EQ(text("UICanvas/badge"), game::Localization::Get("edProving")) << "each change proves the level again";
    EXPECT_EQ(text("UICanvas/solutionPanel/list/solRow0/window"), "") << "no window of another solution is shown";
    waitProof();
    EXPECT_TRUE(proved()) << text("UICanvas/badge");
    click("UICanvas/solutionPanel/list/solRow0/solEarlier");
    click("UICanvas/solutionPanel/list/solRow0/solEarlier");
    EXPECT_EQ(doc().solution, std::vector<std::string>{"0.450 tap C_5_2"});

    click("UICanvas/solutionPanel/list/solRow0/solRemove");
    EXPECT_TRUE(doc().solution.empty());
    EXPECT_EQ(obj("UICanvas/solutionPanel/list/solRow0"), nullptr);
    EXPECT_EQ(text("UICanvas/badge"), "No solution yet: test, win, and use the play.");
    for (int i = 0; i < 4; ++i) play("0 key ctrl+z\n");
    EXPECT_EQ(doc().solution, std::vector<std::string>{"0.500 tap C_5_2"}) << "every change was one undo step";

    // Escape closes the list, as it closes the other panels, and stays in the editor (it left
    // for the title).
    play("0 key escape\n");
    EXPECT_EQ(obj("UICanvas/solutionPanel"), nullptr);
    EXPECT_EQ(scene(), "Editor");
}

TEST_F(EditorPanels, LevelInfoIsTypedInAppliedByOkAndUndone) {
    openWalk();
    click("UICanvas/top/btnInfo");
    ASSERT_NE(obj("UICanvas/infoPanel"), nullptr);
    click("UICanvas/infoPanel/panel/pageLevel/fieldTitle");
    play("0 type Down the well\n");
    click("UICanvas/infoPanel/panel/pageLevel/fieldAuthor");
    // Letters typed in a field are the field's: "s" selects no tool, Delete takes a letter back.
    play("0 type Anas\n0.1 key delete\n");
    click("UICanvas/infoPanel/panel/pageLevel/fieldInstruction");
    play("0 type Tap the cracked block\n");
    click("UICanvas/infoPanel/panel/infoTabInputs");
    click("UICanvas/infoPanel/panel/pageInputs/probes/probe0");
    click("UICanvas/infoPanel/panel/btnInfoOk");
    EXPECT_EQ(obj("UICanvas/infoPanel"), nullptr);
    EXPECT_EQ(EditorSession::get().tool, EditorSession::Tool::Brush);
    EXPECT_EQ(doc().title, "Down the well");
    EXPECT_EQ(doc().author, "Ana");
    EXPECT_EQ(doc().instruction, "Tap the cracked block");
    EXPECT_TRUE(doc().hint.is_null()) << "an empty line is no line";
    ASSERT_EQ(doc().mayWin.size(), 1u);
    EXPECT_EQ(doc().mayWin[0]["probe"], game::LevelFile::probeNames()[0]);
    EXPECT_FALSE(doc().mayWin[0]["why"].get<std::string>().empty()) << "a reason is always written";
    play("0 key ctrl+s\n");
    const std::string saved = readAll((dir_ / "walk.level").string());
    EXPECT_NE(saved.find("\"title\": \"Down the well\""), std::string::npos) << saved;

    // Cancel throws the typing away; undo takes the applied info back in one step.
    click("UICanvas/top/btnInfo");
    click("UICanvas/infoPanel/panel/pageLevel/fieldTitle");
    play("0 type  and up\n");
    click("UICanvas/infoPanel/panel/btnInfoCancel");
    EXPECT_EQ(doc().title, "Down the well");
    play("0 key ctrl+z\n");
    EXPECT_TRUE(doc().title.empty());
    EXPECT_TRUE(doc().mayWin.empty());
}

TEST_F(EditorPanels, ACheapWinOfATestPlayBecomesAnInputThatMustNotWin) {
    openWalk();
    play("0 key t\n");
    ASSERT_EQ(scene(), "test-play.level");
    play("0.3 tap C_5_2\n");
    ASSERT_TRUE(runUntil([] { return obj("EditorPlayBar/canvas/btnMustNotWin") != nullptr; }, 10.0));
    click("EditorPlayBar/canvas/btnMustNotWin");
    frame(2);
    ASSERT_EQ(scene(), "Editor");
    ASSERT_EQ(doc().mustNotWin.size(), 1u);
    EXPECT_EQ(doc().mustNotWin[0]["input"].size(), 1u);
    EXPECT_NE(doc().mustNotWin[0]["input"][0].get<std::string>().find("tap C_5_2"), std::string::npos);
    EXPECT_TRUE(doc().solution.empty()) << "the solution is left alone";
    std::string error;
    EXPECT_TRUE(doc().compile(error)) << error;
}

}  // namespace
