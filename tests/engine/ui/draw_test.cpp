// The interface draws over the world in tree order, honouring active and enabled flags,
// colour alpha and the toggle's hidden checkmark.
#include <gtest/gtest.h>

#include "engine/render/picture.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

using namespace engine;

namespace {

class UiDrawTest : public uitest::UiTest {
protected:
    Image* fill(const std::string& name, GameObject* parent, glm::vec2 pos, glm::vec2 size, Color c) {
        Image* im = box(name, parent, pos, size)->addComponent<Image>();
        im->color = c;
        return im;
    }
    Color pixel(int x, int y) {
        auto pic = Renderer::get()->captureRect(x, y, 1, 1);
        return pic ? pic->getPixel(0, 0) : Color(-1.0f);
    }
};

void expectColor(Color got, Color want, const char* where) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 0.02f) << where << " channel " << i;
}

TEST_F(UiDrawTest, DrawsInTreeOrderWithFlagsAndAlpha) {
    start(320, 180, false, /*withRender=*/true);
    ASSERT_NE(Renderer::get(), nullptr);
    GameObject* c = canvas();
    c->getComponent<Canvas>()->referenceResolution = {320, 180};
    // Canvas centre (160, 90). Red box left, with a later blue one over its right half.
    fill("red", c, {-60, 0}, {40, 40}, Color(1, 0, 0, 1));
    fill("blue", c, {-45, 0}, {10, 10}, Color(0, 0, 1, 1));
    fill("off", c, {-60, 0}, {40, 40}, Color(0, 1, 0, 1))->gameObject().setActive(false);
    fill("disabled", c, {-60, 0}, {40, 40}, Color(0, 1, 0, 1))->setEnabled(false);
    fill("clear", c, {-60, 0}, {40, 40}, Color(0, 1, 0, 0));
    // Half-transparent white over black background on the right.
    fill("veil", c, {60, 0}, {40, 40}, Color(1, 1, 1, 0.5f));
    // A toggle that is off hides its checkmark.
    GameObject* tg = box("toggle", c, {0, 50}, {30, 30});
    auto* t = tg->addComponent<Toggle>();
    t->graphic = Ref<Graphic>(fill("check", tg, {0, 0}, {30, 30}, Color(1, 1, 0, 1)));
    t->setIsOn(false);
    // A box turned by 45 degrees covers its corners' diagonal, not its corners.
    fill("turned", c, {0, -50}, {40, 40}, Color(0, 1, 1, 1))->transform().setLocalEulerAngles({0, 0, 45});
    frame();

    expectColor(pixel(92, 90), Color(1, 0, 0, 1), "red box");
    expectColor(pixel(115, 90), Color(0, 0, 1, 1), "blue box on top");
    Color veil = pixel(220, 90);
    EXPECT_GT(veil.r, 0.3f);
    EXPECT_LT(veil.r, 0.7f);
    expectColor(pixel(160, 140), pixel(5, 5), "hidden checkmark shows the background");
    expectColor(pixel(185, 40), Color(0, 1, 1, 1), "turned box reaches past its unturned side");
    expectColor(pixel(178, 58), pixel(5, 5), "turned box leaves its unturned corner");
    t->setIsOn(true);
    frame();
    expectColor(pixel(160, 140), Color(1, 1, 0, 1), "checkmark shown when on");
}

TEST_F(UiDrawTest, TextInksInsideItsRectangle) {
    start(320, 180, false, true);
    GameObject* c = canvas();
    c->getComponent<Canvas>()->referenceResolution = {320, 180};
    auto* t = box("label", c, {0, 0}, {200, 40})->addComponent<Text>();
    t->text = "WWWW";
    t->fontSize = 30;
    t->alignment = TextAnchor::MiddleLeft;
    frame();
    // Left-aligned: ink near the rectangle's left edge (x 60), none at its right end (x 255).
    auto left = Renderer::get()->captureRect(60, 75, 40, 30);
    auto right = Renderer::get()->captureRect(225, 75, 30, 30);
    auto inked = [](const Picture& p) {
        int n = 0;
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x) n += p.getPixel(x, y).r > 0.5f;
        return n;
    };
    EXPECT_GT(inked(*left), 20);
    EXPECT_EQ(inked(*right), 0);
}

}  // namespace
