// The settings file: any bytes as assets/config/settings.json, read and used for URLs.
#include "engine/core/log.hpp"
#include "fuzz/fuzz_world.hpp"
#include "game/state/Settings.hpp"
#include "game/ui/PanelMain.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::putAsset("config/settings.json", data, size);
    engine::log::clear();
    game::Settings::reload();
    std::string url = game::PanelMain::moreGamesURL();
    for (char ch : url)
        if (ch == ' ' || ch == '#' || static_cast<unsigned char>(ch) < 0x21) __builtin_trap();  // encoded
    return 0;
}
