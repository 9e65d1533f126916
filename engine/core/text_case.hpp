#pragma once
// Letter case for names the engine matches loosely (scene names, tween arguments, easing
// curves, key names, file extensions, language codes). ASCII letters only: names are ASCII,
// and the result must not depend on the process locale.
#include <string>
#include <string_view>

namespace engine {

std::string toLowerAscii(std::string_view s);
bool equalsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace engine
