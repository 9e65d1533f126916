/*
 * Turns SDL events and due script actions into one frame's input state. pollEvents() empties SDL's
 * queue, passing quit and window events to handleEvent() at once and keeping the others in
 * arrived_; presses() later replays those through the same handleEvent() and then lets the script
 * player write into the same state_. beginFrame() has to run before that stage, because it clears
 * what the previous frame recorded. Positions become output pixels with a bottom-left origin on
 * the way in.
 */
#include "engine/input/input_module.hpp"

#include <utility>

#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/application.hpp"
#include "engine/runtime/runtime.hpp"

namespace engine {

InputModule::InputModule(bool headless) : headless_(headless) {
    if (!headless_) {
        // SDL counts subsystem starts, so ownsEvents_ remembers that this one succeeded and needs
        // exactly one matching quit in the destructor. A failure is logged and the game
        // controllers are started all the same.
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0)
            ownsEvents_ = true;
        else
            log::error(std::string("input: SDL events unavailable: ") + SDL_GetError());
        gamepads_.start();
    }
}

InputModule::~InputModule() {
    if (ownsEvents_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void InputModule::waitForEvents(int timeoutMs) {
    if (headless_) return;
    // With a null event pointer SDL reports the next event but leaves it queued, so pollEvents()
    // still finds it. On a timeout nothing is polled.
    if (SDL_WaitEventTimeout(nullptr, timeoutMs)) pollEvents();
}

InputModule* InputModule::current() { return Runtime::running<InputModule>(); }

double InputModule::now() const { return Runtime::exists() ? Runtime::get().clock().unscaledTime : 0.0; }

void InputModule::beginFrame() {
    state_.newFrame(now());
    Application::pollOpeners();
    if (!headless_) pollEvents();
}

void InputModule::presses(PressStage stage) {
    // Recording happens once a frame; without this return the script would be played again at the
    // other stages.
    if (stage != PressStage::Land) return;
    // Taken out first: an event handler may quit, which does not come back here.
    std::vector<SDL_Event> arrived = std::exchange(arrived_, {});
    for (const SDL_Event& e : arrived) handleEvent(e);
    player_.play(now(), state_);
    // Runs last so the state it is given already holds this frame's device events and scripted
    // actions.
    mouseTouch_.update(state_, now());
}

void InputModule::pollEvents() {
    SDL_Event e;
    // Merging only adjacent motions keeps their order against clicks: move, move, press, move is
    // stored as move, press, move. The total motion survives, since mouseMove() works from
    // positions: from x 10, events at 14 and 20 add 10 with or without the 14.
    while (SDL_PollEvent(&e)) {
        // Quitting and the window's state do not wait: a paused loop waits on them.
        if (e.type == SDL_QUIT || e.type == SDL_WINDOWEVENT)
            handleEvent(e);
        else if (e.type == SDL_MOUSEMOTION && !arrived_.empty() && arrived_.back().type == SDL_MOUSEMOTION)
            arrived_.back() = e;  // only where the mouse ended counts; a paused window keeps no trail
        else
            arrived_.push_back(e);
    }
}

glm::vec2 InputModule::toPixels(Uint32 windowId, float x, float y) const {
    float outW = static_cast<float>(Application::screenWidth());
    float outH = static_cast<float>(Application::screenHeight());
    float sx = 1.0f, sy = 1.0f;
    // The scale stays 1 when the window id is unknown or the window has no size, which also avoids
    // dividing by zero.
    if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        if (ww > 0 && wh > 0) {
            sx = outW / static_cast<float>(ww);
            sy = outH / static_cast<float>(wh);
        }
    }
    // SDL counts y downward from the top, so it is flipped here. In an 800x600 window with
    // 1600x1200 output, (100, 50) is scaled by 2 and becomes (200, 1100).
    return {x * sx, outH - y * sy};
}

glm::vec2 InputModule::fingerToPixels(float nx, float ny) const {
    float outW = static_cast<float>(Application::screenWidth());
    float outH = static_cast<float>(Application::screenHeight());
    // SDL gives finger positions as fractions of the window, so no window size is needed: (0.25,
    // 0.25) on 1600x1200 output becomes (400, 900).
    return {nx * outW, (1.0f - ny) * outH};
}

void InputModule::handleEvent(const SDL_Event& e) {
    // Controllers see each event first, and one they take goes no further.
    if (gamepads_.handleEvent(e, state_)) return;
    double t = now();
    switch (e.type) {
        case SDL_QUIT:
            if (Runtime::exists()) Runtime::get().quit();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: Application::setFocused(true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: Application::setFocused(false); break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: Application::setMinimised(true); break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN: Application::setMinimised(false); break;
                default: break;
            }
            break;
        case SDL_KEYDOWN: {
            // Holding a key makes the system send repeats; letting them through would set the
            // key's down flag again in later frames.
            if (e.key.repeat) break;
            SDL_Keycode k = e.key.keysym.sym;
            bool fullscreen = k == SDLK_F11 || ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT));
            if (fullscreen) {
                // The toggle is optional, and calling an empty std::function would throw.
                if (fullscreenToggle_) fullscreenToggle_();
                if (k != SDLK_F11) break;  // Alt+Enter is not also a press of Return
            }
            state_.keyDown(keyCodeFromSdl(k));
            break;
        }
        // After Alt+Enter the release of Return still arrives here; keyUp() ignores it because no
        // press was recorded.
        case SDL_KEYUP: state_.keyUp(keyCodeFromSdl(e.key.keysym.sym)); break;
        case SDL_TEXTINPUT: state_.typeText(e.text.text); break;
        case SDL_DROPFILE:
            // A file dropped on the window: the game takes it from the application.
            if (e.drop.file) {
                Application::dropFile(e.drop.file);
                // SDL passes ownership of the dropped file's name to whoever receives the event,
                // so it has to be released here.
                SDL_free(e.drop.file);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            glm::vec2 p = toPixels(e.button.windowID, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            int button = e.button.button - 1;  // SDL numbers from 1 (left)
            // SDL also synthesises mouse events from touches. Those still set the button state but
            // make no pointer event, otherwise one finger would press twice.
            bool pointer = e.button.which != SDL_TOUCH_MOUSEID;
            if (e.type == SDL_MOUSEBUTTONDOWN)
                state_.mouseDown(button, p, pointer);
            else
                state_.mouseUp(button, p, pointer);
            break;
        }
        case SDL_MOUSEMOTION:
            state_.mouseMove(toPixels(e.motion.windowID, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEWHEEL: {
            glm::vec2 d(e.wheel.preciseX, e.wheel.preciseY);
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) d = -d;
            state_.scroll(d);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger ids are unique per touch device only.
            std::uint64_t source = (static_cast<std::uint64_t>(e.tfinger.touchId) * 1000003ull) ^
                                   static_cast<std::uint64_t>(e.tfinger.fingerId);
            // The mix above can set any bit, so the clearing has to follow it. Down, motion and up
            // compute the same value for a finger, which is how later events find its touch.
            source &= ~(1ull << 63);  // the top bit marks scripted pointers
            glm::vec2 p = fingerToPixels(e.tfinger.x, e.tfinger.y);
            if (e.type == SDL_FINGERDOWN)
                state_.touchBegin(source, p, t);
            else if (e.type == SDL_FINGERMOTION)
                state_.touchMove(source, p, t);
            else
                state_.touchEnd(source, p, t);
            break;
        }
        default: break;
    }
}

}  // namespace engine
