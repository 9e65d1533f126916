// A recording that differs from the last one played in a few calls is played clipped to where
// those calls drew: the output must come out as a full replay would make it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <vector>

#include "engine/render/frame_recording.hpp"
#include "engine/render/sdl_handles.hpp"

namespace {

using engine::draw::FrameRecording;

struct Output {
    engine::SurfaceHandle surface{SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_ARGB8888)};
    engine::RendererHandle renderer{SDL_CreateSoftwareRenderer(surface.get())};
    std::vector<Uint8> pixels() const {
        SDL_RenderFlush(renderer.get());
        const auto* p = static_cast<const Uint8*>(surface->pixels);
        return {p, p + static_cast<size_t>(surface->pitch) * surface->h};
    }
};

// A backdrop, a still panel, a box that may move and a turned box, as a frame draws them.
void drawFrame(FrameRecording& rec, SDL_Renderer* r, float boxX, double turn, Uint8 shade = 40) {
    rec.begin(r);
    SDL_SetRenderDrawColor(r, 20, 30, shade, 255);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    engine::draw::clear(r);  // as every frame starts; a clear ignores a clip
    SDL_SetRenderDrawColor(r, 60, 30, shade, 255);
    engine::draw::fillRect(r, SDL_FRect{0, 0, 120, 100});
    SDL_SetRenderDrawColor(r, 200, 200, 0, 255);
    engine::draw::fillRect(r, SDL_FRect{150, 10, 40, 80});
    SDL_SetRenderDrawColor(r, 255, 0, 0, 128);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    engine::draw::fillRect(r, SDL_FRect{boxX, 40, 10, 10});
    SDL_Vertex tri[3] = {{{60.0f + static_cast<float>(turn), 70}, {0, 255, 0, 255}, {0, 0}},
                         {{80, 90}, {0, 255, 0, 255}, {0, 0}},
                         {{60, 90}, {0, 255, 0, 255}, {0, 0}}};
    engine::draw::geometry(r, nullptr, tri, 3, nullptr, 0);
}

TEST(FrameRecording, ChangedCallsArePlayedWhereTheyDrawAndGiveTheFullFrame) {
    Output partial, full;
    FrameRecording a, b;
    struct Step {
        float boxX;
        double turn;
        Uint8 shade;
        bool wholeScreen;  // whether the step is played whole
    };
    // The first frame, a box moved, a triangle's corner moved, the box moved far (both places
    // redrawn), the backdrop changed (all of it).
    const Step steps[] = {{10, 0, 40, true}, {13, 0, 40, false}, {13, 5, 40, false}, {120, 5, 40, false},
                          {120, 5, 90, true}};
    for (const Step& s : steps) {
        drawFrame(a, partial.renderer.get(), s.boxX, s.turn, s.shade);
        ASSERT_TRUE(a.end(nullptr, false));
        drawFrame(b, full.renderer.get(), s.boxX, s.turn, s.shade);
        ASSERT_TRUE(b.end(nullptr, true));  // forced: always the whole frame
        const SDL_Rect p = a.played();
        EXPECT_EQ(p.w == 200 && p.h == 100, s.wholeScreen) << "box at " << s.boxX;
        EXPECT_TRUE(partial.pixels() == full.pixels()) << "box at " << s.boxX << ", turn " << s.turn;
    }
    // The same calls again: nothing is played at all.
    drawFrame(a, partial.renderer.get(), 120, 5, 90);
    EXPECT_FALSE(a.end(nullptr, false));
}

}  // namespace
