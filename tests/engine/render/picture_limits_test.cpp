// Picture files whose header claims more pixels than a picture may have are refused before
// the decoder allocates anything.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/render/picture_limits.hpp"
#include "engine/render/sprite.hpp"
#include "render_fixture.hpp"

namespace {

using enginetest::RenderTest;
using engine::log::Level;

TEST_F(RenderTest, TinyPictureFileAsksForGigabytes) {
    struct Case {
        const char* file;
        const char* warning;  // empty: read
    };
    const Case cases[] = {
        // 69 bytes whose header claims 65535x65535 pixels: 17 GB when decoded.
        {"data/huge_header.png", "65535x65535 pixels, more than the 16777216"},
        {"data/huge_viewbox.svg", "100000x100000 pixels"},
        // Named .png, but another format: no other decoder is asked.
        {"data/not_png.png", "it is not a PNG file"},
        {"data/tiny.png", ""},
    };
    for (const auto& c : cases) {
        engine::log::clear();
        auto s = engine::Sprite::load(c.file);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->ok(), std::string(c.warning).empty()) << c.file;
        if (*c.warning) {
            EXPECT_EQ(engine::log::count(c.warning, Level::Warning), 1) << c.file;
        }
    }
    EXPECT_EQ(engine::Sprite::load("data/tiny.png")->pixelWidth(), 2);
    EXPECT_EQ(engine::pictureSizeProblem(4096, 4096), "");
    EXPECT_NE(engine::pictureSizeProblem(4097, 4096), "");
    EXPECT_NE(engine::pictureSizeProblem(1LL << 31, 1LL << 31), "");
}

}  // namespace
