// Level files: any bytes as assets/levels/<file>.level, loaded as a scene and run.
#include "fuzz/fuzz_world.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::putAsset("levels/__fuzz.level", data, size);
    fuzz::loadAndRun("__fuzzLevel");
    return 0;
}
