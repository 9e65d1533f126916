// The interface in the screen's shape: PortraitLayout's values follow every turn of the
// screen and come back to the authored ones, and a canvas with a BannerRoom lays out above the
// banner's strip only while the banner may show; an "expand" canvas takes its reference in
// the screen's orientation.
#include <gtest/gtest.h>

#include "engine/platform/application.hpp"
#include "engine/scene/scene_loader.hpp"
#include "engine/ui/banner_room.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "engine/ui/portrait_layout.hpp"
#include "engine/ui/screen_report.hpp"
#include "engine/ui/text.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

using namespace engine;
using nlohmann::json;

namespace {

class ScreenShapeTest : public uitest::UiTest {
protected:
    void build(const char* objects) {
        auto loaded = buildFromJson(json{{"version", 1}, {"objects", json::parse(objects)}}, "shape.json");
        ASSERT_TRUE(loaded) << loaded.error();
    }
    void turn(int w, int h) {
        engine_->setScreenSize(w, h);
        ui_->layout();
    }
    // Found under the canvas, inactive or not (lookups by path see active objects only).
    static GameObject* child(const char* name) {
        for (const auto& c : GameObject::find("UICanvas")->children())
            if (c->name() == name) return c.get();
        return nullptr;
    }
    glm::vec3 corner(const char* path, int i) { return rt(GameObject::find(path)).worldCorners()[i]; }
};

TEST_F(ScreenShapeTest, PortraitValuesFollowEveryTurnAndTheAuthoredOnesComeBack) {
    start(1280, 720);
    build(R"([
      {"name": "UICanvas", "rect": {},
       "components": [{"type": "Canvas", "screenMatchMode": "expand"}],
       "children": [
         {"name": "play", "rect": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                                   "anchoredPosition": [-20, 20], "sizeDelta": [200, 100]},
          "components": [{"type": "Text", "text": "Play", "fontSize": 30},
                         {"type": "PortraitLayout", "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
                                                             "pivot": [0.5, 0], "anchoredPosition": [0, 40]},
                          "set": {"Text": {"fontSize": 40}}}]},
         {"name": "logo", "rect": {"sizeDelta": [100, 100]},
          "components": [{"type": "PortraitLayout", "active": false}]},
         {"name": "tall", "active": false, "rect": {"sizeDelta": [100, 100]},
          "components": [{"type": "PortraitLayout", "active": true}]}
       ]}
    ])");
    ui_->layout();
    auto* text = GameObject::find("UICanvas/play")->getComponent<Text>();
    auto landscape = [&] {
        EXPECT_NEAR(corner("UICanvas/play", 3).x, 1260, 0.01f);  // lower right, 20 in
        EXPECT_NEAR(corner("UICanvas/play", 3).y, 20, 0.01f);
        EXPECT_EQ(text->fontSize, 30);
        EXPECT_TRUE(child("logo")->activeSelf());
        EXPECT_FALSE(child("tall")->activeSelf());
    };
    landscape();

    // 1080x1920 on a 720x1280 reference: scale 1.5; centred at the bottom, 40 up.
    turn(1080, 1920);
    EXPECT_NEAR(corner("UICanvas/play", 0).x, 540 - 150, 0.01f);
    EXPECT_NEAR(corner("UICanvas/play", 0).y, 60, 0.01f);
    EXPECT_EQ(text->fontSize, 40);
    EXPECT_FALSE(child("logo")->activeSelf());
    EXPECT_TRUE(child("tall")->activeSelf());

    // A copy made in portrait (a page made from a template) still knows the landscape values.
    GameObject* copy = GameObject::instantiate(*GameObject::find("UICanvas/play"), &GameObject::find("UICanvas")->transform());
    copy->setName("copy");

    turn(1280, 720);
    landscape();
    EXPECT_NEAR(corner("UICanvas/copy", 3).x, 1260, 0.01f);
    EXPECT_EQ(copy->getComponent<Text>()->fontSize, 30);
    turn(720, 1280);
    turn(1280, 720);
    landscape();
}

TEST_F(ScreenShapeTest, ANameThatDoesNotFitTheObjectIsReportedWithItsPlace) {
    start(720, 1280);
    build(R"([
      {"name": "UICanvas", "rect": {}, "components": [{"type": "Canvas"}],
       "children": [
         {"name": "label", "rect": {},
          "components": [{"type": "Text", "fontSize": 20},
                         {"type": "PortraitLayout", "set": {"Text": {"fontSise": 30}, "Image": {"color": "#fff"}}}]}]}
    ])");
    ui_->layout();
    std::string errors;
    for (const auto& l : log::lines())
        if (l.level == log::Level::Error) errors += l.text + "\n";
    EXPECT_NE(errors.find("UICanvas/label/PortraitLayout: set.Text has no field 'fontSise'"), std::string::npos) << errors;
    EXPECT_NE(errors.find("UICanvas/label/PortraitLayout: the object has no Image"), std::string::npos) << errors;
    EXPECT_EQ(GameObject::find("UICanvas/label")->getComponent<Text>()->fontSize, 20);
}

TEST_F(ScreenShapeTest, ABannerRoomKeepsItsCanvasAboveTheStripWhileTheBannerMayShow) {
    start(1170, 2532);
    Application::setPixelsPerPoint(3.0f);
    build(R"([
      {"name": "UICanvas", "rect": {},
       "components": [{"type": "Canvas", "referenceResolution": [720, 1280], "screenMatchMode": "expand"},
                      {"type": "BannerRoom"}],
       "children": [
         {"name": "bottomRow", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                                        "sizeDelta": [0, 100]},
          "components": [{"type": "Text", "text": "row", "fontSize": 24}]}]},
      {"name": "panel", "components": [{"type": "NoBanner"}]}
    ])");
    GameObject* panel = GameObject::find("panel");
    panel->setActive(false);
    ui_->layout();
    ASSERT_TRUE(banner::allowed());
    // 50 points at 3 pixels a point; 320 points wide, centred.
    const Rect b = banner::rect();
    EXPECT_FLOAT_EQ(b.height, 150.0f);
    EXPECT_FLOAT_EQ(b.width, 960.0f);
    EXPECT_FLOAT_EQ(b.x, 105.0f);
    EXPECT_NEAR(corner("UICanvas/bottomRow", 0).y, 150.0f, 0.01f);
    EXPECT_NEAR(corner("UICanvas/bottomRow", 1).x - corner("UICanvas/bottomRow", 0).x, 0.0f, 0.01f);
    json screen = screenLayoutJson();
    EXPECT_EQ(screen["banner"], json::array({105.0, 0.0, 960.0, 150.0}));

    // An open full-screen panel: no banner, and the canvas has the whole screen again.
    panel->setActive(true);
    ui_->layout();
    EXPECT_FALSE(banner::allowed());
    EXPECT_NEAR(corner("UICanvas/bottomRow", 0).y, 0.0f, 0.01f);
    EXPECT_TRUE(screenLayoutJson()["banner"].is_null());

    panel->setActive(false);
    GameObject::find("UICanvas")->getComponent<BannerRoom>()->setEnabled(false);
    ui_->layout();
    EXPECT_FALSE(banner::allowed()) << "no room made, no banner";
}

}  // namespace
