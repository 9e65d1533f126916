// Test entry: keeps the log capture but not its echo, so failures stay readable.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::log::setEcho(false);
    return RUN_ALL_TESTS();
}
