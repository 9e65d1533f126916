// SDL's functions reach the library through entries bound at their first call (on x86-64
// Linux; elsewhere these calls go to the linked library and the tests pass the same). Each
// test runs in a process of its own, so the calls below are first calls: they go through the
// binder, which must hand the function every argument as the caller left it.
#include <SDL.h>
#include <gtest/gtest.h>

namespace {

TEST(LazyBinding, FirstCallKeepsRegisterStackAndVectorArguments) {
    // A variadic call with integers past the six argument registers (on the stack), a double
    // (a vector register) and the count of vector arguments the callee reads from %al.
    char text[64];
    const int n = SDL_snprintf(text, sizeof text, "%d %d %d %d %d %.2f %s", 1, 2, 3, 4, 5, 6.25, "end");
    EXPECT_STREQ(text, "1 2 3 4 5 6.25 end");
    EXPECT_EQ(n, 18);
    // Two doubles in and one out.
    EXPECT_DOUBLE_EQ(SDL_pow(2.0, 10.0), 1024.0);
    EXPECT_FLOAT_EQ(SDL_atan2f(1.0f, 1.0f) * 4.0f, 3.14159265f);
}

}  // namespace
