// Test entry: keeps the log capture but not its echo, so failures stay readable, and keeps
// the tests' rasters out of the user's cache folder (the raster cache's own test sets one).
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/render/raster_cache.hpp"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::log::setEcho(false);
    engine::raster_cache::setFolder("");
    return RUN_ALL_TESTS();
}
