// Interface objects read from a scene document: rect fields, control fields, bindings and
// the named operations that bindings call; bad values are refused with their path.
#include <gtest/gtest.h>

#include "engine/scene/scene_loader.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

using namespace engine;
using nlohmann::json;

namespace {

// Loads interface objects from JSON text through buildFromJson and checks what comes out. The
// first test follows a good document from fields to laid-out corners and then through two chained
// bindings; the second feeds in documents with one bad value and reads the error text. The engine
// has to be started before loading, because start() registers the component types that the
// documents name.
class UiSceneFileTest : public uitest::UiTest {
protected:
    // Wraps a bare object array in the versioned top level, which is why error paths begin with
    // /objects.
    json doc(json objects) { return json{{"version", 1}, {"objects", objects}}; }
};

TEST_F(UiSceneFileTest, BuildsCanvasControlsAndBindings) {
    start();
    // The toggle names its checkmark by path although that child appears later in the text, and
    // the button's binding targets the toggle, whose own binding targets the title.
    json objects = json::parse(R"([
      {"name": "UICanvas", "rect": {}, "components": [{"type": "Canvas", "referenceResolution": [640, 360]}],
       "children": [
         {"name": "title", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                    "anchoredPosition": [0, -10], "sizeDelta": [0, 50]},
          "components": [{"type": "Text", "text": "Héllo", "fontSize": 20, "alignment": "MiddleCenter",
                          "color": "#ff0000", "bold": true}]},
         {"name": "ToggleMusic", "rect": {"sizeDelta": [40, 40]},
          "components": [{"type": "Image"},
                         {"type": "Toggle", "isOn": false, "graphic": "UICanvas/ToggleMusic/check",
                          "onValueChanged": [{"target": "UICanvas/title", "component": "Text", "op": "setText",
                                              "arg": "changed"}]}],
          "children": [{"name": "check", "rect": {}, "components": [{"type": "Image", "raycastTarget": false}]}]},
         {"name": "go", "rect": {"anchoredPosition": [100, 0]},
          "components": [{"type": "Image"}, {"type": "Button", "interactable": false,
                          "onClick": [{"target": "UICanvas/ToggleMusic", "component": "Toggle", "op": "setIsOn",
                                       "arg": true}]}]}
       ]}
    ])");
    auto loaded = buildFromJson(doc(objects), "ui.json");
    ASSERT_TRUE(loaded) << loaded.error();
    // Corners are read below, so the rectangles must be placed first.
    ui_->layout();

    GameObject* title = GameObject::find("UICanvas/title");
    ASSERT_NE(title, nullptr);
    auto* text = title->getComponent<Text>();
    EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);
    EXPECT_TRUE(text->bold);
    // 640x360 reference on 1280x720: scale 2; the title spans the top, 10 reference px down.
    auto k = rt(title).worldCorners();
    // Anchors from 0 to 1 with no extra width reach the right edge at 1280. The top is 720 - 10 *
    // 2 = 700, and the height of 50 * 2 = 100 puts the lower edge at 600.
    EXPECT_NEAR(k[2].x, 1280, 0.01f);
    EXPECT_NEAR(k[2].y, 700, 0.01f);
    EXPECT_NEAR(k[0].y, 600, 0.01f);

    auto* toggle = GameObject::find("UICanvas/ToggleMusic")->getComponent<Toggle>();
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(text->text, "Héllo") << "loading isOn fires nothing";
    // Reading through graphic also shows that the path was resolved to the checkmark's Image,
    // hidden because the toggle loaded as off.
    EXPECT_EQ(toggle->graphic->visibilityAlpha(), 0.0f);

    auto* go = GameObject::find("UICanvas/go")->getComponent<Button>();
    // The document loads the button as non-interactable, so it is switched on before the click.
    go->setInteractable(true);
    // One click runs the whole chain: onClick calls setIsOn with true, the toggle goes from off to
    // on, and its onValueChanged sets the title's text.
    go->click();
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(text->text, "changed");
}

TEST_F(UiSceneFileTest, RefusesBadValuesNamingThePath) {
    start();
    struct Case {
        const char* components;
        const char* where;
    };
    // Each case has one component with one bad field, so the expected path has index 0 twice and
    // then the field's name.
    for (Case c : {Case{R"([{"type": "Text", "alignment": "Middle"}])", "/objects/0/components/0/alignment"},
                   Case{R"([{"type": "Image", "color": "red"}])", "/objects/0/components/0/color"},
                   Case{R"([{"type": "GridLayoutGroup", "constraint": "Columns"}])",
                        "/objects/0/components/0/constraint"}}) {
        json objects = json::array({json{{"name", "x"}, {"rect", json::object()},
                                         {"components", json::parse(c.components)}}});
        auto err = buildFromJson(doc(objects), "bad.json");
        // Stops the test if a bad document is accepted, since the checks after it read the error.
        ASSERT_FALSE(err) << c.components;
        EXPECT_NE(err.error().find("bad.json"), std::string::npos) << err.error();
        EXPECT_NE(err.error().find(c.where), std::string::npos) << err.error();
    }
}

}  // namespace
