/*
 * Checks how links and folders are handed to the system's opener, what the desktop build says
 * about its platform, and how SDL events become pause state and input. Without a window, links are
 * only recorded; the opener tests run a windowed configuration with a script in the opener's
 * place, whose failures arrive through a listener while the openers are polled. The event tests
 * put SDL events in the queue and run a frame, since the engine takes them up there; checks made
 * before that frame would see the old state.
 */
#include "engine/platform/application.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <nlohmann/json.hpp>

#include "engine/app/engine.hpp"
#include "engine/app/registration.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_module.hpp"
#include "engine/platform/url_opener.hpp"
#include "engine/runtime/run_report.hpp"
#include "tests/support/fresh_engine.hpp"
#include "tests/support/temp_folder.hpp"

using namespace engine;

namespace {

class ApplicationTest : public testsupport::FreshEngineTest {
protected:
    void install(Engine& e) override { installInputModule(e); }
};

TEST_F(ApplicationTest, HeadlessOpenUrlIsOnlyRecordedAndReported) {
    EXPECT_TRUE(Application::openURL("https://example.org/details?id=1"));
    // The empty link is refused and must not show up in the report either, which lists just the
    // one accepted above.
    EXPECT_FALSE(Application::openURL(""));
    nlohmann::json urls = report::sections().at("urls");
    EXPECT_EQ(urls, nlohmann::json::array({"https://example.org/details?id=1"}));

    // A new engine starts with none.
    start();
    EXPECT_TRUE(report::sections().at("urls").empty());
}

// The opener is a script that records its arguments and exits with the status it is told.
class OpenerTest : public testsupport::FreshEngineTest {
protected:
    EngineConfig config() const override {
        EngineConfig windowed;
        // A headless engine would only record the link; without this the script would never be
        // started.
        windowed.headless = false;
        return windowed;
    }
    void SetUp() override {
        FreshEngineTest::SetUp();
        // The listener captures this fixture, so TearDown has to remove it before the fixture goes
        // away.
        Application::setOpenFailureListener([this](const OpenFailure& f) { failures_.push_back(f); });
        // Each argument is written in brackets on a line of its own, so a link split in two would
        // show as two lines. The script appends, and it reads the status file when it runs, so a
        // test must write that file before opening anything.
        script_ = folder_.write("opener.sh", "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done >> " + folder_.file("args") +
                                                 "\nexit $(cat " + folder_.file("status") + ")\n");
        std::filesystem::permissions(script_, std::filesystem::perms::owner_all);
        opener::setProgram(script_);
    }
    void TearDown() override {
        Application::setOpenFailureListener(nullptr);
        opener::setProgram("");
        FreshEngineTest::TearDown();
    }
    // Polls until every opener started has ended (a few milliseconds for the script).
    void waitForOpeners() {
        // Polling is what notices that an opener has ended and passes its failure to the listener.
        // The wait is limited to 1000 rounds of 10 ms, about 10 s, so an opener that hangs cannot
        // block the test forever.
        for (int i = 0; i < 1000 && opener::running() > 0; ++i) {
            Application::pollOpeners();
            SDL_Delay(10);
        }
    }
    std::string args() {
        std::ifstream in(folder_.file("args"));
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    testsupport::TempFolder folder_;
    std::string script_;
    std::vector<OpenFailure> failures_;
};

TEST_F(OpenerTest, LinksFromSettingsReachTheOpenerUnchecked) {
    // file:, javascript: and "--help" (which the opener read as its own option) reached it.
    const char* refused[] = {"file:///etc/passwd", "javascript:alert(1)", "--help", "mailto:a@example.org",
                             "https://exa mple.org", "https://example.org/\n--help", "https://", "ftp://example.org", ""};
    folder_.write("status", "0");
    for (const char* url : refused) {
        // Cleared for each link, so every refusal must bring exactly one failure of its own,
        // naming the link just as it was passed in.
        failures_.clear();
        EXPECT_FALSE(Application::openURL(url)) << url;
        ASSERT_EQ(failures_.size(), 1u) << url;
        EXPECT_EQ(failures_[0].target, url);
    }
    // The list now holds only the failure of the last link, the empty one.
    EXPECT_EQ(failures_[0].reason, "the link is empty");
    EXPECT_TRUE(Application::openedURLs().empty());
    // The script creates this file when it is given an argument, so its absence shows that no
    // refused link got that far.
    EXPECT_FALSE(std::filesystem::exists(folder_.file("args"))) << "the opener never ran";

    failures_.clear();
    // The scheme is accepted in capitals and the link is passed on unchanged. A shell would have
    // cut it at the &, so the single line below also shows that none took part.
    EXPECT_TRUE(Application::openURL("HTTPS://example.org/a?b=c&d"));
    waitForOpeners();
    EXPECT_EQ(args(), "[HTTPS://example.org/a?b=c&d]\n") << "one argument, as given";
    EXPECT_TRUE(failures_.empty());
}

TEST_F(OpenerTest, OpenerThatFailsIsReportedAsSuccess) {
    // SDL's opener returns success once it could fork, whatever then happens.
    folder_.write("status", "3");
    // Returns true because the opener could be started; the exit status is known only once it has
    // ended, so the failure comes later, through the listener.
    EXPECT_TRUE(Application::openURL("https://example.org/"));
    waitForOpeners();
    ASSERT_EQ(failures_.size(), 1u);
    EXPECT_EQ(failures_[0].target, "https://example.org/");
    EXPECT_NE(failures_[0].reason.find("exit status 3"), std::string::npos) << failures_[0].reason;

    failures_.clear();
    opener::setProgram(folder_.file("no-such-opener"));
    // A program that does not exist fails at the call itself, so here the result is false and the
    // failure is there without waiting.
    EXPECT_FALSE(Application::openURL("https://example.org/"));
    ASSERT_EQ(failures_.size(), 1u);
    EXPECT_NE(failures_[0].reason.find("cannot be started"), std::string::npos) << failures_[0].reason;

    // A folder goes as the file: URL of its absolute path; a missing one is refused.
    failures_.clear();
    opener::setProgram(script_);
    folder_.write("status", "0");
    std::filesystem::create_directories(folder_.file("a b"));
    // The first part of the test left its link in this file, and the script appends to it.
    std::filesystem::remove(folder_.file("args"));
    EXPECT_TRUE(Application::openFolder(folder_.file("a b")));
    waitForOpeners();
    EXPECT_EQ(args(), "[file://" + folder_.str() + "/a%20b]\n");
    EXPECT_FALSE(Application::openFolder(folder_.file("missing")));
    // The list was cleared before the folder that exists was opened, so the one failure is that of
    // the missing folder.
    EXPECT_EQ(failures_.size(), 1u);
}

TEST_F(ApplicationTest, PlatformFactsOfTheDesktopBuild) {
    EXPECT_EQ(Application::platform(), Platform::Desktop);
    EXPECT_FALSE(Application::isMobile());
    EXPECT_EQ(Application::screenWidth(), 1280);
    EXPECT_EQ(Application::screenHeight(), 720);
    std::string lang = Application::systemLanguage();
    EXPECT_GE(lang.size(), 2u);
    // Only lower-case letters may appear, so "en" passes while a form with a region, such as
    // "en_US", does not.
    for (char c : lang) EXPECT_TRUE(c >= 'a' && c <= 'z') << lang;
}

// The windowed path: SDL events in the queue drive quit, the pause state, keys and fingers.
class SdlEventsTest : public testsupport::FreshEngineTest {
protected:
    void install(Engine& e) override { input_ = e.addModule(std::make_unique<InputModule>(false)); }
    // SDL copies the event into its queue, so passing a local one is fine. A result of 1 means it
    // was queued; 0 would mean a filter dropped it.
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        push(e);
    }
    // The ids are the same in each call, so successive events belong to one finger. SDL gives
    // finger positions as fractions of the window, from 0 to 1, with y counted from the top.
    void finger(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = 3;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    }
    InputModule* input_ = nullptr;
};

TEST_F(SdlEventsTest, FocusAndMinimiseDrivePauseUnlessSwitchedOff) {
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    frame();
    EXPECT_TRUE(Application::isPaused());
    // Switching the setting off lifts the pause at once, with no frame in between, although the
    // window is still without focus.
    Application::setPauseWhenUnfocused(false);
    EXPECT_FALSE(Application::isPaused());
    Application::setPauseWhenUnfocused(true);
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    frame();
    EXPECT_FALSE(Application::isPaused());
    // Focus was regained just before and no loss of it is reported here, so minimising has to
    // pause by itself.
    window(SDL_WINDOWEVENT_MINIMIZED);
    frame();
    EXPECT_TRUE(Application::isPaused());
    window(SDL_WINDOWEVENT_RESTORED);
    frame();
    EXPECT_FALSE(Application::isPaused());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    frame();
    EXPECT_TRUE(engine_->quitRequested());
}

TEST_F(SdlEventsTest, FingerHeldStillIsStationaryAndPositionsStartBottomLeft) {
    finger(SDL_FINGERDOWN, 0.25f, 0.25f);
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::getTouch(0).position, glm::vec2(320, 540));  // y flipped: 720 * (1 - 0.25)
    ASSERT_EQ(Input::pointerEvents().size(), 1u);
    // The pointer's id is 0 and not SDL's finger id of 3.
    EXPECT_EQ(Input::pointerEvents()[0].id, 0);

    // No event arrives for this frame, and the finger must still be listed, now as stationary.
    frame();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Stationary);
    finger(SDL_FINGERMOTION, 0.25f, 0.25f);  // a report without movement
    frame();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Stationary);

    finger(SDL_FINGERMOTION, 0.5f, 0.25f);
    frame();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Moved);
    // The finger moved by 0.25 of the window's width: 1280 * 0.25 = 320 pixels.
    EXPECT_EQ(Input::getTouch(0).deltaPosition, glm::vec2(320, 0));

    finger(SDL_FINGERUP, 0.5f, 0.25f);
    frame();
    // A lifted finger stays listed for one frame as Ended, so that game code can see it, and is
    // gone in the next.
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlEventsTest, KeysAndTheMouseFromSdl) {
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_AC_BACK;
    push(k);
    SDL_Event b{};
    b.type = SDL_MOUSEBUTTONDOWN;
    b.button.button = SDL_BUTTON_LEFT;
    b.button.x = 100;
    b.button.y = 20;
    push(b);
    SDL_Event fromTouch = b;  // SDL's copy of a finger press is no pointer of its own
    fromTouch.button.which = SDL_TOUCH_MOUSEID;
    push(fromTouch);
    frame();
    EXPECT_TRUE(Input::backKeyDown());
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    // SDL counts y from the top, so 20 becomes 720 - 20 = 700.
    EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 700));
    ASSERT_EQ(Input::pointerEvents().size(), 1u);
    EXPECT_EQ(Input::pointerEvents()[0].id, mousePointerId);

    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.x = 130;
    m.motion.y = 0;
    push(m);
    frame();
    EXPECT_FALSE(Input::backKeyDown());
    EXPECT_TRUE(Input::getKey(KeyCode::Escape));
    // The mouse went 30 pixels right, from 100 to 130, and the axis gives a tenth of that. It also
    // went from y 20 to 0, which is 20 pixels up and therefore positive.
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse Y"), 2.0f);
    EXPECT_EQ(Input::getAxis("Horizontal"), 0.0f);
}

}  // namespace
