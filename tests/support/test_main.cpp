// Test entry: keeps the log capture but not its echo, so failures stay readable, and keeps
// the tests' rasters out of the user's cache folder (the raster cache's own test sets one).
// The tests run on SDL's dummy video and audio drivers unless the caller names others: the
// test list's per-test environment holds only its first variable, so it is set here.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/log.hpp"
#include "engine/render/raster_cache.hpp"

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    engine::log::setEcho(false);
    engine::raster_cache::setFolder("");
    return RUN_ALL_TESTS();
}
