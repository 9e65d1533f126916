#include "engine/platform/asset_dir.hpp"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

std::string AssetSearch::message() const {
    std::string out = "cannot find the game's assets (scenes/build.json); looked in:";
    for (const auto& t : tried) out += "\n  " + t;
    return out;
}

AssetSearch findAssetsDir(const std::string& exeDir) {
    std::vector<std::string> candidates;
    if (!exeDir.empty()) candidates.push_back((fs::path(exeDir) / ".." / "share" / "shamble").lexically_normal().string());
    if (const char* env = std::getenv("SHAMBLE_ASSETS"); env && *env) candidates.emplace_back(env);
    candidates.push_back(std::string(SHAMBLE_SOURCE_DIR) + "/assets");

    AssetSearch out;
    for (const auto& c : candidates) {
        out.tried.push_back(c);
        std::error_code ec;
        if (fs::is_regular_file(fs::path(c) / "scenes" / "build.json", ec)) {
            out.found = c;
            break;
        }
    }
    return out;
}

// Read from the kernel's link to the running program, so finding the assets needs no library;
// the browser build has no program file (its assets are at /assets, found by the other paths).
std::string executableDir() {
#ifdef __linux__
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return {};
    return (exe.parent_path() / "").string();
#else
    return {};
#endif
}

}  // namespace engine
