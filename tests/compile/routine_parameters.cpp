// Compiled by the routine_reference_parameter tests: a routine with a by-value parameter
// compiles; with SHAMBLE_REFERENCE_PARAMETER defined, one with a reference must not.
#include <string>

#include "engine/core/routine.hpp"

struct Walker {
    engine::Routine byValue(std::string kind) {
        co_await engine::nextFrame();
        (void)kind;
    }
#ifdef SHAMBLE_REFERENCE_PARAMETER
    engine::Routine byReference(const std::string& kind) {
        co_await engine::nextFrame();
        (void)kind;
    }
#endif
};

int main() { return 0; }
