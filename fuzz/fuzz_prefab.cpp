// Prefab files: any bytes as assets/prefabs/<file>.json, placed by a scene and run.
#include "fuzz/fuzz_world.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::putAsset("prefabs/__fuzz.json", data, size);
    fuzz::loadAndRun("__fuzzPrefab");
    return 0;
}
