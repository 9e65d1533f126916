// Scene files: any bytes as assets/scenes/<file>.json, loaded and run for two frames.
#include "fuzz/fuzz_world.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::putAsset("scenes/__fuzz.json", data, size);
    fuzz::loadAndRun("__fuzzScene");
    return 0;
}
