// The small scene tools: the scrolling offset (wrapped, no drift), an interface image drawn
// with an offset, the terrain fill from a triangulated outline, and particles over the
// interface.
#include "engine/core/log.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/picture.hpp"
#include "engine/render/polygon_renderer.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/image.hpp"
#include "game/extras/ScrolingTexture.hpp"
#include "game/extras/TerrainMesh.hpp"
#include "tests/game/extras/extras_fixture.hpp"

namespace extrastest {
namespace {

using game::ScrolingTexture;

// The offset is the fraction of time times speed, kept in 0 to 1. 3.0 s at 0.5 gives 1.5 and so
// 0.5; 1.0 s at -0.25 gives -0.25, which wraps up to 0.75 instead of staying negative.
TEST(ScrollOffset, WrapsIntoOneWidthWithoutDrift) {
    struct Case {
        double t;
        float speed, offset;
    };
    // At 2592000 s neighbouring floats are 0.25 apart, so a third of a second could not be held.
    // In the last case the third times 3 completes a whole width, and the result must come out
    // near 0, not just below 1.
    for (Case c : {Case{0.0, 0.5f, 0.0f}, Case{3.0, 0.5f, 0.5f}, Case{2.5, 0.1f, 0.25f}, Case{1.0, -0.25f, 0.75f},
                   // A month of play: float time alone would have lost the fraction.
                   Case{2592000.25, 1.0f, 0.25f}, Case{2592000.0 + 1.0 / 3.0, 3.0f, 0.0f}})
        EXPECT_NEAR(ScrolingTexture::offsetAt(c.t, c.speed), c.offset, 1e-5f) << c.t << " x " << c.speed;
    // The upper bound is strict: a fraction just under 1 can round up to 1.0 when it becomes a
    // float, and that must not come out of the function.
    for (double t = 0.0; t < 100.0; t += 0.37) {
        float o = ScrolingTexture::offsetAt(t, 0.73f);
        EXPECT_GE(o, 0.0f);
        EXPECT_LT(o, 1.0f);
    }
}

class SceneToolsTest : public ExtrasTest {};

TEST_F(SceneToolsTest, ScrollingMovesTheSpriteOffsetAndTheImagePicture) {
    build(std::string("[") + cameraJson + R"(,
      {"name": "strip", "components": [{"type": "SpriteRenderer", "sprite": "sprites/sky_clouds.svg"},
                                       {"type": "ScrolingTexture", "scrollSpeed": 0.25}]},
      {"name": "ui", "rect": {}, "components": [{"type": "Canvas", "referenceResolution": [640, 360]}],
       "children": [{"name": "band", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                     "components": [{"type": "Image"}]}]}])");
    frame(60);
    // The expected value comes from the clock's total time, not from adding up 60 frames, so it
    // also shows that the component follows the clock without gathering error.
    const float expected = ScrolingTexture::offsetAt(engine_->clock().time, 0.25f);
    EXPECT_NEAR(obj("strip")->getComponent<engine::SpriteRenderer>()->textureOffset().x, expected, 1e-6f);

    // Left half red, right half blue; half a width of offset swaps the halves on screen.
    auto pic = std::make_shared<engine::Picture>(64, 8);
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 8; ++y) pic->setPixel(x, y, x < 32 ? engine::Color(1, 0, 0, 1) : engine::Color(0, 0, 1, 1));
    pic->apply();
    auto* band = obj("ui/band")->getComponent<engine::Image>();
    band->sprite = engine::Sprite::fromPicture(pic);
    band->textureOffset = {0.5f, 0.0f};
    frame();
    auto shot = engine::Renderer::get()->captureRect(0, 0, 640, 360);
    ASSERT_TRUE(shot);
    // The band fills the 640 pixel width. Screen x 100 is 0.156 of it; with the offset that is
    // 0.656, pixel 42 of 64, in the blue half. Screen x 540 gives 0.844 + 0.5 = 1.344, which wraps
    // to 0.344, pixel 22, in the red half.
    EXPECT_EQ(shot->getPixel(100, 180), engine::Color(0, 0, 1, 1));
    EXPECT_EQ(shot->getPixel(540, 180), engine::Color(1, 0, 0, 1));
}

TEST_F(SceneToolsTest, TerrainOutlineIsFilledAndParticlesMoveOverTheInterface) {
    // The hills outline dips at (1, -2), so it is not convex and the fill has to cope with that.
    // The second outline has two nodes, which enclose no area, and must lead to a warning.
    build(std::string("[") + cameraJson + R"(,
      {"name": "hills", "components": [
         {"type": "Terrain2D", "nodes": [[-4, -3, 0], [4, -3, 0], [4, -1, 0], [1, -2, 0], [-2, -0.5, 0], [-4, -2, 0]]},
         {"type": "PolygonRenderer", "color": "#204020"}, {"type": "TerrainMesh"}]},
      {"name": "bad", "components": [
         {"type": "Terrain2D", "nodes": [[0, 0, 0], [1, 0, 0]]}, {"type": "PolygonRenderer"}, {"type": "TerrainMesh"}]},
      {"name": "sparks", "components": [{"type": "ParticleSystem", "playOnAwake": false}, {"type": "ParticleOnGui"}]}])");
    // A simple outline of n corners splits into n - 2 triangles: 6 nodes give 4 triangles of 3
    // indices each.
    EXPECT_EQ(obj("hills")->getComponent<engine::PolygonRenderer>()->indices.size(), 3u * 4u);
    EXPECT_EQ(engine::log::count("TerrainMesh on 'bad'", engine::log::Level::Warning), 1);
    EXPECT_EQ(engine::log::count("TerrainMesh on 'hills'", engine::log::Level::Warning), 0);
    // Camera at (1, 2), 36 px a unit: (-3, -2.5) is inside the fill, (3, 1) above it.
    auto shot = engine::Renderer::get()->captureRect(0, 0, 640, 360);
    // The first point is 4 units left of the camera and 4.5 below it, so pixel (176, 18); the
    // second is 2 right and 1 below, so pixel (392, 144). Picture rows count from the bottom,
    // which is why lower points subtract from 180.
    EXPECT_EQ(shot->getPixel(320 - 4 * 36, 180 - static_cast<int>(4.5 * 36)), engine::Color(0x20 / 255.0f, 0x40 / 255.0f, 0x20 / 255.0f, 1));
    EXPECT_NE(shot->getPixel(320 + 2 * 36, 180 - 1 * 36), engine::Color(0x20 / 255.0f, 0x40 / 255.0f, 0x20 / 255.0f, 1));
    // The particle system does not play on awake, so the layer is checked without a particle
    // having to be drawn.
    EXPECT_EQ(obj("sparks")->getComponent<engine::ParticleSystem>()->sortingLayer(), "Particles");
}

}  // namespace
}  // namespace extrastest
