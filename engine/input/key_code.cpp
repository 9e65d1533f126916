/*
 * Translates between KeyCode and two outside vocabularies, SDL key codes and the names in input
 * scripts. Letters and digits are worked out by their distance from the first of their run, while
 * other keys go through a switch (from SDL) or one name table, which is searched by name in one
 * direction and by key in the other. A chord is split at each "+" and its parts go through the
 * single-name lookup. Nothing is remembered between calls.
 */
#include "engine/input/key_code.hpp"

#include <algorithm>
#include <cctype>

#include "engine/core/text_case.hpp"

namespace engine {

namespace {
struct NamedKey {
    const char* name;
    KeyCode key;
};
// Both lookups scan from the top and take the first match, so order matters where a key has two
// names: Escape is reported as "escape", not "back", and Return as "return". Entries must be lower
// case, because the name is lowered before it is compared.
constexpr NamedKey namedKeys[] = {
    {"escape", KeyCode::Escape},     {"back", KeyCode::Escape},         {"return", KeyCode::Return},
    {"enter", KeyCode::Return},      {"space", KeyCode::Space},         {"up", KeyCode::UpArrow},
    {"down", KeyCode::DownArrow},    {"left", KeyCode::LeftArrow},      {"right", KeyCode::RightArrow},
    {"f11", KeyCode::F11},           {"kp_plus", KeyCode::KeypadPlus}, {"kp_minus", KeyCode::KeypadMinus},
    {"tab", KeyCode::Tab},           {"shift", KeyCode::Shift},         {"pause", KeyCode::Pause},
    {"ctrl", KeyCode::Ctrl},         {"delete", KeyCode::Delete},
};
}  // namespace

KeyCode keyCodeFromSdl(SDL_Keycode key) {
    // Relies on SDL and KeyCode both listing the letters in one unbroken run: SDLK_c is SDLK_a +
    // 2, which gives KeyCode::C. Inserting a value between A and Z would shift the letters after
    // it. The digits below work the same way.
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return KeyCode::Shift;
        case SDLK_PAUSE: return KeyCode::Pause;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
        case SDLK_LGUI:  // the command key does what control does elsewhere
        case SDLK_RGUI: return KeyCode::Ctrl;
        case SDLK_DELETE:
        case SDLK_BACKSPACE: return KeyCode::Delete;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_F11: return KeyCode::F11;
        case SDLK_KP_PLUS: return KeyCode::KeypadPlus;
        case SDLK_KP_MINUS: return KeyCode::KeypadMinus;
        default: return KeyCode::None;
    }
}

std::optional<KeyCode> keyCodeFromName(const std::string& name) {
    const std::string n = toLowerAscii(name);
    if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (n[0] - 'a'));
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (n[0] - '0'));
    // An empty name fails both length tests above and matches no entry here, so it ends as
    // nullopt.
    for (const auto& k : namedKeys)
        if (n == k.name) return k.key;
    return std::nullopt;
}

std::optional<std::vector<KeyCode>> keyChordFromName(const std::string& name) {
    std::vector<KeyCode> keys;
    size_t from = 0;
    while (true) {
        // For "ctrl+z" the first pass finds the plus at 4 and takes "ctrl", then from 5 there is
        // no plus and "z" is the last part. "ctrl+" leaves an empty last part, which fails the
        // whole chord.
        const size_t plus = name.find('+', from);
        auto k = keyCodeFromName(name.substr(from, plus == std::string::npos ? std::string::npos : plus - from));
        if (!k) return std::nullopt;
        keys.push_back(*k);
        if (plus == std::string::npos) break;
        from = plus + 1;
    }
    return keys;
}

// The result points to a string that lives as long as the program, so callers must not free it.
// "none" is an answer only: keyCodeFromName does not accept it.
const char* keyCodeName(KeyCode key) {
    static const char* letters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
    static const char* digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    int k = static_cast<int>(key);
    if (key >= KeyCode::A && key <= KeyCode::Z) return letters[k - static_cast<int>(KeyCode::A)];
    if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9) return digits[k - static_cast<int>(KeyCode::Alpha0)];
    for (const auto& n : namedKeys)
        if (n.key == key) return n.name;
    return "none";
}

}  // namespace engine
