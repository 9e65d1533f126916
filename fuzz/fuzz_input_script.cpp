// Input scripts: any text through the parser; a good script's times never decrease.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/input/input_script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::InputScriptResult r = engine::parseInputScript(text);
    if (!r.error.empty() && !r.actions.empty()) __builtin_trap();  // a bad line gives no actions
    for (size_t i = 1; i < r.actions.size(); ++i)
        if (r.actions[i].time < r.actions[i - 1].time) __builtin_trap();
    return 0;
}
