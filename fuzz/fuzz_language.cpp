// Language tables: any text through the table parser and a lookup in the result.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/log.hpp"
#include "game/common/Localization.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::log::clear();
    std::string text(reinterpret_cast<const char*>(data), size);
    auto table = game::Localization::parseTable(text, "fuzz");
    for (const auto& [key, value] : table)
        if (key.size() + value.size() > 2 * size + 2) __builtin_trap();  // nothing grows
    return 0;
}
