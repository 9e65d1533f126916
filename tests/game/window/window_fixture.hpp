#pragma once
// The game in a real window, driven as a person drives it: clicks, touches and keys are SDL
// events put into SDL's own queue, which the input module drains as it drains a real
// device's, so they pass through the same conversion and press stages as a player's. The
// window is SDL's dummy video driver (no display needed, drawn in software); frames are
// 1/60 s. Positions are window pixels with the origin top left, as a pointer reports them.
//
// A click is a press and a release inside one frame, as a quick click (and xdotool's) often
// is; clickHeld spreads it over two frames.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/app/command_line.hpp"
#include "engine/picking/world_picker.hpp"
#include "engine/render/renderer.hpp"
#include "tests/game/support/game_test_support.hpp"

namespace windowtest {

class WindowedGame : public gametestsupport::GameEngineTest {
protected:
    void SetUp() override {
        // Before anything starts SDL's video: a display in the environment is not used.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        GameEngineTest::SetUp();
        engine::Renderer* r = engine::Renderer::get();
        ASSERT_TRUE(r && r->window()) << "no window: " << SDL_GetError();
        window_ = SDL_GetWindowID(r->window());
    }
    engine::EngineConfig config() const override {
        engine::EngineConfig c = GameEngineTest::config();
        c.headless = false;
        // Every windowed frame is drawn; a small window keeps that cheap.
        c.screenWidth = 854;
        c.screenHeight = 480;
        return c;
    }

    void load(const std::string& scene, int frames = 2) {
        auto loaded = engine_->scenes().loadSceneNow(scene);
        ASSERT_TRUE(loaded) << loaded.error();
        frame(frames);
    }
    std::string scene() const { return engine_->scenes().activeSceneName(); }

    // Where an object (interface or world) is in the window, or none.
    static std::optional<glm::ivec2> windowPointOf(const std::string& path) {
        engine::GameObject* g = engine::GameObject::find(path);
        if (!g) return std::nullopt;
        auto p = engine::WorldPicker::screenPointOf(*g);
        if (!p) return std::nullopt;
        return toWindow(*p);
    }
    // Output pixels (origin bottom left) to window pixels.
    static glm::ivec2 toWindow(glm::vec2 p) {
        engine::Renderer* r = engine::Renderer::get();
        return {static_cast<int>(p.x), static_cast<int>(static_cast<float>(r->height()) - p.y)};
    }

    // --- the devices ---------------------------------------------------------------------
    void mouseMove(glm::ivec2 p) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = window_;
        e.motion.x = p.x;
        e.motion.y = p.y;
        push(e);
    }
    void mouseButton(glm::ivec2 p, bool down, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = window_;
        e.button.button = button;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = p.x;
        e.button.y = p.y;
        push(e);
    }
    // Moves there, presses and releases, all before the next frame; then runs two frames.
    void click(glm::ivec2 p) {
        mouseMove(p);
        mouseButton(p, true);
        mouseButton(p, false);
        frame(2);
    }
    void clickHeld(glm::ivec2 p) {
        mouseMove(p);
        mouseButton(p, true);
        frame();
        mouseButton(p, false);
        frame(2);
    }
    void click(const std::string& path) {
        auto p = windowPointOf(path);
        ASSERT_TRUE(p) << "nothing to click at " << path;
        click(*p);
    }
    // A finger down and up (normalised window coordinates, as a touch screen reports them).
    void touch(glm::ivec2 p, bool heldOneFrame = false) {
        engine::Renderer* r = engine::Renderer::get();
        auto finger = [&](Uint32 type) {
            SDL_Event e{};
            e.type = type;
            e.tfinger.touchId = 1;
            e.tfinger.fingerId = 7;
            e.tfinger.x = static_cast<float>(p.x) / static_cast<float>(r->width());
            e.tfinger.y = static_cast<float>(p.y) / static_cast<float>(r->height());
            e.tfinger.pressure = 1.0f;
            e.tfinger.windowID = window_;
            push(e);
        };
        finger(SDL_FINGERDOWN);
        if (heldOneFrame) frame();
        finger(SDL_FINGERUP);
        frame(2);
    }
    // A key pressed and released with modifiers held (KMOD_CTRL, KMOD_SHIFT), all before the
    // next frame, as xdotool types a chord; then two frames. With modifiersEarly the modifiers
    // go down a frame before the key and come up with it, as a chord typed across a frame's
    // edge arrives.
    void key(SDL_Keycode k, Uint16 mod = KMOD_NONE, bool modifiersEarly = false) {
        auto event = [&](Uint32 type) {
            SDL_Event e{};
            e.type = type;
            e.key.windowID = window_;
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = k;
            e.key.keysym.scancode = SDL_GetScancodeFromKey(k);
            e.key.keysym.mod = mod;
            push(e);
        };
        if (mod & KMOD_CTRL) modifier(SDLK_LCTRL, true);
        if (mod & KMOD_SHIFT) modifier(SDLK_LSHIFT, true);
        if (modifiersEarly) frame();
        event(SDL_KEYDOWN);
        event(SDL_KEYUP);
        if (mod & KMOD_SHIFT) modifier(SDLK_LSHIFT, false);
        if (mod & KMOD_CTRL) modifier(SDLK_LCTRL, false);
        frame(2);
    }

    Uint32 window_ = 0;

private:
    void modifier(SDL_Keycode k, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = window_;
        e.key.keysym.sym = k;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(k);
        push(e);
    }
    static void push(SDL_Event& e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
};

}  // namespace windowtest
