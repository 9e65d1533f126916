#pragma once
// A colour channel of 0..1 as SDL's 0..255, rounded to the nearest step.
#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

inline Uint8 colorByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace engine
