/*
 * Checks a file name by its text alone, without touching the disk, and returns the first problem
 * found.
 */
#include "engine/core/asset_name.hpp"

#include <algorithm>
#include <filesystem>

#include "engine/core/text_safety.hpp"

namespace engine {

std::string assetNameProblem(const std::string& relative) {
    if (relative.empty()) return "is empty";
    if (size_t c = text::firstControl(relative); c != std::string::npos)
        return relative[c] == '\0' ? "contains a NUL byte" : "contains a control character";
    std::string slashed = relative;
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    std::filesystem::path p(slashed);
    if (p.is_absolute() || p.has_root_name()) return "is outside the assets folder (an absolute path)";
    // Normalising folds inner climbs before the test: "a/../b" becomes "b" and passes, while
    // "a/../../b" becomes "../b" and is refused.
    std::filesystem::path n = p.lexically_normal();
    if (n.empty() || *n.begin() == "..") return "is outside the assets folder";
    return {};
}

}  // namespace engine
