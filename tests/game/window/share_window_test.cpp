// The picture a player shares from a level in a window holds the game's watermark at every
// speed: fast-forwarded, the capture ran in a frame that was stepped but not drawn and read
// the last drawn picture, from before the watermark was put up.
#include <cmath>

#include "engine/render/picture.hpp"
#include "game/extras/SharePreview.hpp"
#include "game/level/FastForward.hpp"
#include "tests/game/window/window_fixture.hpp"

namespace windowtest {
namespace {

// Whether any pixel of the picture's bottom-right quarter has the watermark's letter colour.
bool showsWatermark(const engine::Picture& pic) {
    const engine::Color letters(200 / 255.0f, 245 / 255.0f, 106 / 255.0f, 1.0f);
    for (int y = 0; y < pic.height() / 4; ++y)  // rows count from the bottom
        for (int x = pic.width() * 3 / 4; x < pic.width(); ++x) {
            const engine::Color c = pic.getPixel(x, y);
            if (std::abs(c.r - letters.r) < 0.12f && std::abs(c.g - letters.g) < 0.12f && std::abs(c.b - letters.b) < 0.12f)
                return true;
        }
    return false;
}

TEST_F(WindowedGame, TheSharedPictureKeepsItsWatermarkAtEverySpeed) {
    load("level1");
    runFor(0.5);
    click("UICanvas/btnFast");
    runFor(0.3);
    ASSERT_EQ(engine::GameObject::find("UICanvas/btnFast")->getComponent<game::FastForward>()->speed, 2);
    click("UICanvas/share/btnShare");
    runFor(0.3);
    auto* share = engine::GameObject::find("UICanvas/share")->getComponent<game::SharePreview>();
    ASSERT_TRUE(share && share->createdTexture);
    EXPECT_TRUE(showsWatermark(*share->createdTexture));
}

}  // namespace
}  // namespace windowtest
