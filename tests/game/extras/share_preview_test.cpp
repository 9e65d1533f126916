// Screenshot sharing: the capture rectangle and its margins, the watermark seen only in the
// picture, refused bounds, and sharing, which saves a PNG in the data folder in headless
// runs, records it in the report and fails the run when the file cannot be written.
#include "game/extras/SharePreview.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/app/runner.hpp"
#include "engine/core/log.hpp"
#include "engine/render/picture.hpp"
#include "engine/services/picture_share.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_module.hpp"
#include "tests/game/support/game_test_support.hpp"
#include "tests/game/extras/extras_fixture.hpp"
#include "tests/support/temp_folder.hpp"

namespace extrastest {
namespace {

namespace fs = std::filesystem;
using game::SharePreview;

// Left, bottom and top are margins times the screen size, rounded, with halves going to the even
// number: 14 * 0.25 = 3.5 becomes 4 and 10 * 0.25 = 2.5 becomes 2. Width and height are rounded
// from the unrounded remainder: 14 - 3.5 - 1.75 = 8.75 gives 9, where subtracting the rounded
// margins would give 8.
TEST(ShareRect, MarginsGiveTheRectangleClampedToTheScreen) {
    struct Case {
        const char* what;
        int w, h;
        float top, bottom, left, right;
        SharePreview::Rect r;  // left, bottom, top, width, height
        int warnings;
    };
    const float nan = std::nanf("");
    // Each margin outside 0..1 is clamped and gives one warning, so three negative margins count
    // 3. Margins that meet leave a width or height of 0 without a warning, and a margin that is
    // not a number gives a rectangle of zeros.
    for (Case c : {Case{"default margins", 1920, 1080, 0.1f, 0.1f, 0.1f, 0.1f, {192, 108, 108, 1536, 864}, 0},
                   Case{"halves go to even", 14, 10, 0.25f, 0.125f, 0.25f, 0.125f, {4, 1, 2, 9, 6}, 0},
                   Case{"margins past the screen", 640, 360, -0.5f, -1.0f, -0.2f, 0.0f, {0, 0, 0, 640, 360}, 3},
                   Case{"left and right meet", 640, 360, 0.1f, 0.1f, 0.6f, 0.4f, {384, 36, 36, 0, 288}, 0},
                   Case{"margin above 1", 640, 360, 2.0f, 0.0f, 0.0f, 0.0f, {0, 0, 360, 640, 0}, 1},
                   Case{"not a number", 640, 360, nan, 0.1f, 0.1f, 0.1f, {0, 0, 0, 0, 0}, 0}}) {
        SCOPED_TRACE(c.what);
        // Warnings are counted per case, so those of the case before must go first.
        engine::log::clear();
        SharePreview p;
        p.BorderTop = c.top;
        p.BorderBottom = c.bottom;
        p.BorderLeft = c.left;
        p.BorderRight = c.right;
        SharePreview::Rect r = p.captureRect(c.w, c.h);
        EXPECT_EQ(r.left, c.r.left);
        EXPECT_EQ(r.bottom, c.r.bottom);
        EXPECT_EQ(r.top, c.r.top);
        EXPECT_EQ(r.width, c.r.width);
        EXPECT_EQ(r.height, c.r.height);
        EXPECT_EQ(engine::log::count("outside 0..1", engine::log::Level::Warning), c.warnings);
    }
}

// A red screen with a green watermark square in the captured area's bottom-left corner.
class ShareTest : public ExtrasTest {
protected:
    void SetUp() override {
        ExtrasTest::SetUp();
        // The variable belongs to the whole process, so its value is kept for TearDown. It is
        // pointed at the test's folder before anything is shared, so that saved pictures land
        // there.
        oldXdg_ = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
        ::setenv("XDG_DATA_HOME", dir_.str().c_str(), 1);
        // Canvas and screen are both 640x360, so interface units are pixels. With margins of 0.1
        // the captured area starts at (64, 36), which is where the 20 pixel watermark is anchored.
        // The pop-up starts inactive, so finding it later shows that it was opened.
        build(std::string("[") + cameraJson + R"(,
          {"name": "ui", "rect": {}, "components": [{"type": "Canvas", "referenceResolution": [640, 360]},
                                                  {"type": "SharePreview", "SharePopupWindow": "ui/popup",
                                                   "SharePopupWatermark": "ui/mark", "SharePopupImage": "ui/popup/img",
                                                   "SharePopupText": "ui/popup/where", "ScreenshotName": "../up/pic"}],
           "children": [
             {"name": "red", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
              "components": [{"type": "Image", "color": [1, 0, 0, 1]}]},
             {"name": "mark", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                       "anchoredPosition": [64, 36], "sizeDelta": [20, 20]},
              "components": [{"type": "Image", "color": [0, 1, 0, 1]}]},
             {"name": "popup", "active": false, "rect": {}, "children": [
               {"name": "img", "rect": {"sizeDelta": [100, 60]}, "components": [{"type": "Image"}]},
               {"name": "where", "rect": {"sizeDelta": [600, 40]}, "components": [{"type": "Text"}]}]}]}])");
    }
    void TearDown() override {
        // An empty kept value stands for a variable that was not set.
        if (oldXdg_.empty())
            ::unsetenv("XDG_DATA_HOME");
        else
            ::setenv("XDG_DATA_HOME", oldXdg_.c_str(), 1);
        ExtrasTest::TearDown();
    }
    SharePreview& share() { return *obj("ui")->getComponent<SharePreview>(); }
    // The place under XDG_DATA_HOME where the shared pictures of these tests are expected.
    fs::path picturesDir() const { return dir_.path() / "Shamble" / "shamble"; }

    testsupport::TempFolder dir_{"shamble-share"};
    std::string oldXdg_;
};

TEST_F(ShareTest, CaptureShowsTheWatermarkOnlyInThePictureAndWritesNoFile) {
    // Looking an object up by path gives null while it is inactive, so the null checks in these
    // tests mean hidden, not missing.
    EXPECT_EQ(obj("ui/mark"), nullptr) << "hidden when it starts";
    share().TakeScreenshot();
    // The picture is not there as soon as the call returns; frames have to run before it is taken.
    frame(2);
    ASSERT_TRUE(share().createdTexture);
    const engine::Picture& pic = *share().createdTexture;
    // 640 less 64 on each side is 512, and 360 less 36 on each side is 288.
    EXPECT_EQ(pic.width(), 512);
    EXPECT_EQ(pic.height(), 288);
    // Pixel (5, 5) of the picture is screen pixel (69, 41), inside the watermark; (100, 100) lies
    // beyond its 20 pixels and shows the red behind.
    EXPECT_EQ(pic.getPixel(5, 5), engine::Color(0, 1, 0, 1)) << "the watermark is in the picture";
    EXPECT_EQ(pic.getPixel(100, 100), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(obj("ui/mark"), nullptr) << "and hidden again";
    EXPECT_NE(obj("ui/popup"), nullptr);
    // Taking a screenshot without sharing opens the preview but leaves neither a record nor a
    // file.
    EXPECT_TRUE(engine::PictureShare::records().empty());
    EXPECT_FALSE(fs::exists(picturesDir() / "pic.png"));
}

TEST_F(ShareTest, InvalidBoundsCaptureNothingAndHideTheWatermark) {
    // Half from the left and half from the right leave a width of 0, so there is nothing to
    // capture. The attempt must end with one error, no picture, no pop-up and no share record.
    share().BorderLeft = 0.5f;
    share().BorderRight = 0.5f;
    share().TakeScreenshotAndShare();
    frame(2);
    EXPECT_EQ(engine::log::count("Invalid bounds!", engine::log::Level::Error), 1);
    EXPECT_FALSE(share().createdTexture);
    EXPECT_EQ(obj("ui/popup"), nullptr);
    EXPECT_EQ(obj("ui/mark"), nullptr);
    EXPECT_TRUE(engine::PictureShare::records().empty());
}

TEST_F(ShareTest, SharingSavesInsideTheDataFolderWithoutOverwriting) {
    share().TakeScreenshotAndShare();
    frame(2);
    // The same name is shared a second time: the first file stays and the new one gets "-2" before
    // its extension.
    share().TakeScreenshotAndShare();
    frame(2);
    // "../up/pic" keeps only its file name, inside the folder.
    EXPECT_TRUE(fs::exists(picturesDir() / "pic.png"));
    EXPECT_TRUE(fs::exists(picturesDir() / "pic-2.png"));
    EXPECT_FALSE(fs::exists(dir_.path() / "Shamble" / "up"));
    // The path is that of the latest share, while the records keep one entry per share in order.
    EXPECT_EQ(share().screenshotPath, (picturesDir() / "pic-2.png").string());
    ASSERT_EQ(engine::PictureShare::records().size(), 2u);
    EXPECT_TRUE(engine::PictureShare::records()[1].saved);
    EXPECT_EQ(engine::PictureShare::reportJson()[0]["text"], "just works!");
    EXPECT_NE(obj("ui/popup/where")->getComponent<engine::Text>()->text.find("pic-2.png"), std::string::npos);
}

TEST_F(ShareTest, FailedSaveSaysSoAndIsNotShared) {
    // A plain file now has the folder's path, so no folder can be made below it and saving must
    // fail. The capture does not depend on the disk, which is why the picture is still expected.
    fs::remove_all(dir_.path());
    std::ofstream(dir_.str()) << "a file where the data folder would be";
    share().TakeScreenshotAndShare();
    frame(2);
    ASSERT_TRUE(share().createdTexture) << "the preview still shows";
    EXPECT_EQ(engine::PictureShare::failures(), 1);
    // An empty path means no file was saved; the pop-up's text tells the player so.
    EXPECT_TRUE(share().screenshotPath.empty());
    EXPECT_EQ(engine::log::count("picture not shared", engine::log::Level::Error), 1);
    EXPECT_NE(obj("ui/popup/where")->getComponent<engine::Text>()->text.find("could not be saved"), std::string::npos);
}

// Whole headless runs of level 1 pressing the share button: the report lists the file, and
// a data folder that cannot hold it fails the run.
TEST(ShareRun, HeadlessShareIsReportedAndAFailedOneFailsTheRun) {
    // Game state lives in the process and not in the engine, so it is reset before each of the two
    // runs in this test.
    gametestsupport::resetGameProcessState();
    const testsupport::TempFolder folder("shamble-sharerun");
    const fs::path& dir = folder.path();
    // The tap comes at 1.2 s of a run of 1.5 s, which leaves 0.3 s for the capture, the save and
    // the record.
    std::ofstream(dir / "tap.txt") << "1.2 tap UICanvas/share/btnShare\n";
    // A data folder below a plain file cannot be created, which makes the second run's save fail.
    std::ofstream(dir / "blocked") << "not a folder";
    // Both runs write the same report file, outside the data folder, so the report can be read
    // even when nothing could be saved. The value returned is the run's exit code.
    auto run = [&](const fs::path& data) {
        engine::RunOptions o;
        o.headless = true;
        o.scene = "level1";
        o.runSeconds = 1.5;
        o.dataDir = data.string();
        o.inputFile = (dir / "tap.txt").string();
        o.reportFile = (dir / "report.json").string();
        return engine::runWithOptions(o, &game::registerGame);
    };
    EXPECT_EQ(run(dir / "data"), 0);
    // A data folder given in the options is used as it is, without the subfolders seen under
    // XDG_DATA_HOME.
    EXPECT_TRUE(fs::exists(dir / "data" / "shamble.png"));
    nlohmann::json report = nlohmann::json::parse(std::ifstream(dir / "report.json"));
    ASSERT_EQ(report["shares"].size(), 1u);
    EXPECT_EQ(report["shares"][0]["file"], (dir / "data" / "shamble.png").string());
    EXPECT_EQ(report["shares"][0]["saved"], true);

    gametestsupport::resetGameProcessState();
    // The game itself runs normally here; the failed save alone turns the exit code to 1, and the
    // report still lists the share with saved set to false.
    EXPECT_EQ(run(dir / "blocked" / "data"), 1);
    report = nlohmann::json::parse(std::ifstream(dir / "report.json"));
    EXPECT_EQ(report["shares"][0]["saved"], false);
}

}  // namespace
}  // namespace extrastest

namespace {
// A fresh game on a screen of w x h pixels, with the level loaded.
std::unique_ptr<engine::Engine> sharedLevelOnScreen(const char* level, int w, int h) {
    // The reset comes before the engine is made, so nothing from the previous screen or level
    // carries over. The caller owns the engine, and pointers to its objects end with it. A failed
    // load is reported but the engine is still returned.
    gametestsupport::resetGameProcessState();
    engine::EngineConfig config;
    config.screenWidth = w;
    config.screenHeight = h;
    auto e = gametestsupport::makeGameEngine(config);
    auto loaded = e->scenes().loadSceneNow(level);
    EXPECT_TRUE(loaded) << loaded.error();
    return e;
}
}  // namespace

// The picture a player shares of a level shows whole lines and whole buttons: nothing visible
// on the interface (a text, a control, the watermark) is cut by the capture's edge.
TEST(ShareFraming, ALevelsPictureCutsNoTextOrControlInHalf) {
    struct Screen {
        int w, h;
    };
    for (const char* level : {"level1", "level3"}) {
        for (Screen s : {Screen{1280, 720}, Screen{1024, 768}, Screen{1600, 720}, Screen{720, 1280}, Screen{1170, 2532}}) {
            SCOPED_TRACE(std::string(level) + " at " + std::to_string(s.w) + "x" + std::to_string(s.h));
            auto e = sharedLevelOnScreen(level, s.w, s.h);
            // The level runs for a while first, so that its interface is up before it is measured.
            e->run(1.5);
            engine::GameObject* holder = engine::GameObject::find("UICanvas/share");
            ASSERT_NE(holder, nullptr);
            const SharePreview& share = *holder->getComponent<SharePreview>();
            const SharePreview::Rect r = share.captureRect(s.w, s.h);
            ASSERT_TRUE(r.valid());
            engine::GameObject* mark = share.SharePopupWatermark.get();
            ASSERT_NE(mark, nullptr);
            mark->setActive(true);  // as while the picture is taken
            // The watermark has just been switched on and no frame follows, so the layout is run
            // by hand before corners are read.
            e->module<engine::UiModule>()->layout();
            // Whole or not at all, with a pixel of rounding.
            auto cut = [&](const engine::RectTransform& rt) {
                // Corners 0 and 2 are opposite each other; taking the smaller and larger of each
                // coordinate gives a proper box even if the rectangle is mirrored.
                const auto c = rt.worldCorners();
                const float x0 = std::min(c[0].x, c[2].x), x1 = std::max(c[0].x, c[2].x);
                const float y0 = std::min(c[0].y, c[2].y), y1 = std::max(c[0].y, c[2].y);
                const float L = float(r.left), R = float(r.left + r.width), B = float(r.bottom), T = float(r.bottom + r.height);
                // A box is cut when it is neither inside nor outside, each judged with one pixel
                // to spare. With a left edge at 128, a box starting at 127 still counts as inside,
                // one from 100 to 129 as outside, and one from 100 to 140 as cut.
                const bool inside = x0 >= L - 1 && x1 <= R + 1 && y0 >= B - 1 && y1 <= T + 1;
                const bool outside = x1 <= L + 1 || x0 >= R - 1 || y1 <= B + 1 || y0 >= T - 1;
                return !inside && !outside;
            };
            for (engine::GameObject* root : e->rootObjects()) {
                root->visit([&](engine::GameObject& g) {
                    // The children of an inactive object do not show either, so there is no need
                    // to enter them.
                    if (!g.activeInHierarchy()) return false;
                    // Objects outside the interface, such as a camera, have a plain transform; the
                    // cast gives null for them and they are passed over.
                    auto* rt = dynamic_cast<engine::RectTransform*>(&g.transform());
                    auto* text = g.getComponent<engine::Text>();
                    // Plain images and holders may run over the edge. What counts is enabled text
                    // that is not empty, controls, and the watermark.
                    const bool shows = (text && text->enabled() && !text->text.empty()) ||
                                       g.getComponent<engine::Selectable>() || &g == mark;
                    if (rt && shows) {
                        EXPECT_FALSE(cut(*rt)) << g.path() << " is cut by the picture's edge";
                    }
                    return true;
                });
            }
            // The watermark is checked once more by itself, so the test does not rely on the walk
            // having reached it.
            EXPECT_FALSE(cut(static_cast<engine::RectTransform&>(mark->transform())));
            e.reset();
        }
    }
}

// Where no folder can be opened (a page, whose picture went to the downloads), the pop-up
// shows Close alone, and in its middle: it stayed on the right of an empty place.
TEST(ShareFraming, CloseAloneSitsInThePopupsMiddle) {
    struct Screen {
        int w, h;
    };
    for (Screen s : {Screen{1280, 720}, Screen{1170, 2532}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        auto e = sharedLevelOnScreen("level1", s.w, s.h);
        e->run(0.5);
        const SharePreview& share = *engine::GameObject::find("UICanvas/share")->getComponent<SharePreview>();
        // The pop-up is opened directly, without taking a picture, since just the placing of its
        // buttons matters here.
        share.SharePopupWindow.get()->setActive(true);
        share.SharePopupFolderButton.get()->setActive(false);  // as after a picture handed to the page
        // The place of Close depends on whether the folder button is active, so the layout has to
        // run after both changes and before the centres are read.
        e->module<engine::UiModule>()->layout();
        engine::GameObject* close = nullptr;
        share.SharePopupWindow.get()->visit([&](engine::GameObject& g) {
            if (g.name() == "btnClose") close = &g;
            // The search stops going deeper once the button is found.
            return !close;
        });
        engine::GameObject* panel = engine::GameObject::find("UICanvas/share/popup/panel");
        ASSERT_TRUE(close && panel);
        auto centreX = [](engine::GameObject* g) { return static_cast<engine::RectTransform&>(g->transform()).worldCenter().x; };
        // Both centres are in the same world coordinates, and one pixel is allowed for rounding.
        EXPECT_NEAR(centreX(close), centreX(panel), 1.0f);
        e.reset();
    }
}

// The walk starts at the child itself, so an object counts as being under itself; a null child
// gives false.
bool under(engine::GameObject* child, engine::GameObject* parent) {
    for (engine::GameObject* p = child; p; p = p->parent())
        if (p == parent) return true;
    return false;
}

// The watermark goes in a corner the level's bar and lines leave free: on an upright phone the
// bar's buttons are at the bottom right, where the watermark lay over the pause button.
TEST(ShareFraming, TheWatermarkCoversAButtonOfTheLevelsBar) {
    struct Screen {
        int w, h;
    };
    // Both landscape and upright screens are tried, since the bar's buttons move between them. The
    // test passes when the watermark overlaps no visible line and no control.
    for (const char* level : {"level1", "level2", "level3", "level4", "level5"})
    for (Screen s : {Screen{1280, 720}, Screen{2532, 1170}, Screen{720, 1280}, Screen{1170, 2532}}) {
        SCOPED_TRACE(std::string(level) + " at " + std::to_string(s.w) + "x" + std::to_string(s.h));
        auto e = sharedLevelOnScreen(level, s.w, s.h);
        e->run(2.5);  // hint lines have come up
        engine::GameObject* holder = engine::GameObject::find("UICanvas/share");
        ASSERT_NE(holder, nullptr);
        engine::GameObject* mark = holder->getComponent<SharePreview>()->SharePopupWatermark.get();
        ASSERT_NE(mark, nullptr);
        mark->setActive(true);  // as while the picture is taken
        e->module<engine::UiModule>()->layout();
        auto box = [](engine::GameObject& g) {
            const auto c = static_cast<engine::RectTransform&>(g.transform()).worldCorners();
            // The box is packed as x and y for the lower left corner, z and w for the upper right
            // one.
            return glm::vec4(std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x),
                             std::max(c[0].y, c[2].y));
        };
        const glm::vec4 m = box(*mark);
        for (engine::GameObject* root : e->rootObjects())
            root->visit([&](engine::GameObject& g) {
                // The watermark and its children would overlap themselves, so they are left out.
                if (!g.activeInHierarchy() || under(&g, mark)) return false;
                auto* text = g.getComponent<engine::Text>();
                // Text whose colour is fully transparent covers nothing a player can see and is
                // not counted.
                const bool line = text && text->enabled() && !text->text.empty() && text->color.a > 0.0f;
                const bool control = g.getComponent<engine::Selectable>() != nullptr;
                if (!line && !control) return true;
                const glm::vec4 b = box(g);
                // The overlap must be more than a pixel both across and up to count. Boxes from
                // 100 to 200 and from 199 to 300 share 1 pixel and pass; from 190 on they share 10
                // and fail if their heights overlap as well.
                EXPECT_FALSE(std::min(m.z, b.z) - std::max(m.x, b.x) > 1 && std::min(m.w, b.w) - std::max(m.y, b.y) > 1)
                    << "the watermark covers " << g.path();
                // A control's own box stands for what is inside it, so its label is not checked
                // again.
                return !control;
            });
        e.reset();
    }
}
