// Input scripts: any text through the parser; a good script's times never decrease.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/input/input_script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    const auto r = engine::parseInputScript(text);
    if (!r) return 0;  // a bad line gives its message and no actions
    for (size_t i = 1; i < r->size(); ++i)
        if ((*r)[i].time < (*r)[i - 1].time) __builtin_trap();
    return 0;
}
