#pragma once
// KeyCode: the keys the game and its tools read, and their mapping from SDL key codes and
// from the names used in input script files. Only the keys listed here are tracked; other
// SDL keys are ignored. The phone back key (SDL's AC_BACK) arrives as Escape, so code that
// watches for "back" reads one key on every platform.
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

namespace engine {

enum class KeyCode {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Escape, Return, Space,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    F11,
    KeypadPlus, KeypadMinus,
    Tab, Shift, Pause,  // Shift: either shift key
    Ctrl, Delete,       // Ctrl: either control key; Delete: Delete or Backspace
    Count
};

constexpr int keyCodeCount = static_cast<int>(KeyCode::Count);

// None for keys that are not tracked.
KeyCode keyCodeFromSdl(SDL_Keycode key);
// Names of input script files: "back", "escape", "return", "space", "f11", "kp_plus",
// "kp_minus", "up"/"down"/"left"/"right", "tab", "shift", "pause", "ctrl", "delete", single letters and digits. Letter case is ignored.
// A chord joins names with "+" ("ctrl+z"): every key of it is held together for one frame.
std::optional<KeyCode> keyCodeFromName(const std::string& name);
// The keys of a chord ("ctrl+z"), or of one name; none when any part is unknown.
std::optional<std::vector<KeyCode>> keyChordFromName(const std::string& name);
const char* keyCodeName(KeyCode key);

}  // namespace engine
