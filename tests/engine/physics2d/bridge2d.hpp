#pragma once
// The 2D bridge itself, for the tests that look at its fixtures and bodies.
#include "engine/physics2d/internal/physics2d_module.hpp"

namespace enginetest {

inline engine::Physics2DModule& bridge2d() { return *engine::Physics2DModule::current(); }

}  // namespace enginetest
