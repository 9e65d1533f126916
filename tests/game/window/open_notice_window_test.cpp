// A link or folder that cannot be opened says so on screen, whether the opener cannot be
// started at all or starts and fails: "More" on the title, "Open folder" on the share pop-up.
#include <cstdlib>
#include <fstream>

#include "engine/platform/url_opener.hpp"
#include "engine/ui/text.hpp"
#include "game/common/Localization.hpp"
#include "tests/game/window/window_fixture.hpp"
#include "tests/support/temp_folder.hpp"

namespace windowtest {
namespace {

// Sets the opener to a program that cannot do its job, clicks the button that uses it and waits
// for the on-screen notice with the matching localized line. The opener's program is set through a
// free function outside the engine object, so TearDown resets it and the next test does not
// inherit the failing one. The tests poll notice() for up to two seconds, because an opener that
// starts and then fails can report later than the click.
class WindowedOpenNotice : public WindowedGame {
protected:
    void TearDown() override {
        WindowedGame::TearDown();
        engine::opener::setProgram({});
    }
    // The notice's line, or empty while none shows.
    static std::string notice() {
        // The object's active state is not checked, so an empty result means the object is absent
        // or its text is empty.
        engine::GameObject* g = engine::GameObject::find("LoadErrorNotice/banner/text");
        return g ? g->getComponent<engine::Text>()->text : std::string();
    }
};

struct Opener {
    const char* what;
    const char* program;
};
const Opener kOpeners[] = {{"no opener installed", "/nonexistent/shamble-opener"},
                           {"an opener that finds nothing to open it with", "false"}};

TEST_F(WindowedOpenNotice, MoreSaysWhenNoBrowserOpensThePage) {
    for (const Opener& o : kOpeners) {
        SCOPED_TRACE(o.what);
        engine::opener::setProgram(o.program);
        load("MainMenu");
        runFor(1.2);
        // Shows that the notice awaited below comes from this pass's click and is not left from
        // the previous opener.
        ASSERT_EQ(notice(), "");
        click("UICanvas/btnMore");
        EXPECT_TRUE(runUntil([] { return !notice().empty(); }, 2.0)) << "nothing tells the player";
        EXPECT_EQ(notice(), game::Localization::Get("openLinkFailed"));
        runFor(4.5);
        EXPECT_EQ(notice(), "") << "the notice goes after its seconds";
    }
}

TEST_F(WindowedOpenNotice, OpenFolderSaysWhenNoFileManagerOpensIt) {
    testsupport::TempFolder home{"shamble-open-folder"};
    const std::string pictures = home.str() + "/Pictures";
    std::filesystem::create_directories(pictures);
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // level loads.
    std::ofstream(home.path() / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"" << pictures << "\"\n";
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    // Copied because the setenv below may invalidate the pointer getenv returned; afterwards
    // oldConfig serves only as a null test.
    const std::string keep = oldConfig ? oldConfig : "";
    setenv("XDG_CONFIG_HOME", home.str().c_str(), 1);
    engine::opener::setProgram("false");

    load("level1");
    runFor(0.5);
    click("UICanvas/share/btnShare");
    runFor(0.3);
    ASSERT_NE(engine::GameObject::find("UICanvas/share/popup/panel/buttons/btnFolder"), nullptr) << "the picture was saved";
    click("UICanvas/share/popup/panel/buttons/btnFolder");
    EXPECT_TRUE(runUntil([] { return !notice().empty(); }, 2.0)) << "nothing tells the player";
    EXPECT_EQ(notice(), game::Localization::Get("openFolderFailed"));

    // A variable that was unset is removed again, since set-but-empty is a different state.
    if (oldConfig)
        setenv("XDG_CONFIG_HOME", keep.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace windowtest
