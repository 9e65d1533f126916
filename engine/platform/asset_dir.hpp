#pragma once
// Where the program's assets are: the folder that holds scenes/build.json. An installed
// program finds them next to itself (<prefix>/bin/shamble reads <prefix>/share/shamble),
// then in $SHAMBLE_ASSETS, then in the source tree it was built from. A folder counts
// only when it holds the build list, so a half-installed tree is passed over.
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct AssetSearch {
    std::optional<std::string> found;
    std::vector<std::string> tried;  // every place looked in, in order

    // "cannot find the game's assets (scenes/build.json); looked in: ..." when not found.
    std::string message() const;
};

// exeDir: the folder of the running program (empty: unknown, that place is skipped).
AssetSearch findAssetsDir(const std::string& exeDir);

// The running program's folder, from the system; empty when it cannot be told.
std::string executableDir();

}  // namespace engine
