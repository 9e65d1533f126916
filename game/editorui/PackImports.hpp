#pragma once
// PackImports: the level packs' work that goes on whatever screen is up, one per engine: taking
// in the files the player hands over (`--import FILE`, a file dropped on the window, the file
// picker, the page's upload) as packs of the PackLibrary, and proving their levels one after
// the other in the background (ProofJob), each result kept with the pack. Level select and the
// editor call poll() every frame; it costs nothing while no level waits.
#include <memory>
#include <optional>
#include <string>

#include "game/editor/PackLibrary.hpp"
#include "game/editor/ProofJob.hpp"

namespace game {

class PackImports {
public:
    static PackImports& get();

    PackLibrary& library();

    // Takes in a level file, a pack file or a pack folder. message says what came of it, in the
    // player's words: "Deep wells: 5 levels taken in; they are being proven." or why not.
    bool import(const std::string& path, std::string& message);
    // The files handed over since the last call (dropped, picked), each taken in; the last
    // message, or empty when there were none.
    std::string importHandedFiles();

    // Goes on with the proofs: looks at the one that runs, or starts the next.
    void poll();
    bool proving() const { return current_.has_value(); }
    // The pack and level being proven now.
    const std::optional<PackLibrary::Pending>& current() const { return current_; }

private:
    std::unique_ptr<PackLibrary> library_;
    ProofJob job_;
    std::optional<PackLibrary::Pending> current_;
    double nextLook_ = 0.0;  // when to look for waiting levels again (unscaled seconds)
};

}  // namespace game
