#pragma once
// PackLibrary: the level packs the player took in, each a folder under "packs" in the user
// data folder (LevelPack's folder form: pack.json and the .level files), with the result of
// each level's proof beside them (proofs.json). A proof is kept with a digest of the level
// file's text, so a level that changed counts as unproven again. A level is listed whatever
// its proof says: waiting for it, proven (with its score and stars) or not proven (with why).
#include <optional>
#include <string>
#include <vector>

#include "game/editor/LevelPack.hpp"
#include "game/editor/LevelProof.hpp"

namespace game {

class PackLibrary {
public:
    static constexpr const char* kProofsFile = "proofs.json";

    // folder: where the packs are kept; empty: "packs" in the user data folder.
    explicit PackLibrary(std::string folder = {});
    const std::string& folder() const { return folder_; }

    struct Level {
        std::string file;   // "well-1.level"
        std::string path;
        std::string title;  // the level's title, else its file name without the extension
        enum class Proof { Waiting, Proven, NotProven } proof = Proof::Waiting;
        std::string why;    // not proven: the proof's first finding
        int score = 0, stars = 0;
    };
    struct Pack {
        std::string name;   // the folder's name
        std::string folder;
        std::string title, author;
        std::vector<Level> levels;  // in play order
        int proven() const;
        int waiting() const;
    };

    // The packs, by name; a folder that no longer reads as a pack is left out and named in
    // problems (when given).
    std::vector<Pack> list(std::vector<std::string>* problems = nullptr) const;
    std::optional<Pack> find(const std::string& name) const;

    // Takes a pack in under a name of its own: its title's (or fallback's) made safe for a
    // folder, with " 2", " 3", ... when taken. Its levels wait for their proofs. A failure
    // says why it cannot be written.
    engine::Result<std::string> install(const LevelPack& pack, const std::string& fallback);

    // A proof's result for one level of a pack, kept with the digest of the file proven.
    bool record(const std::string& pack, const std::string& file, const ProofReport& report, std::string& error);
    // Or a proof that could not run at all (no child processes, a broken program): the level
    // is not proven, and why.
    bool recordFailure(const std::string& pack, const std::string& file, const std::string& why, std::string& error);

    // The first level, in pack order, whose proof is still to run.
    struct Pending {
        std::string pack, file, path;
    };
    std::optional<Pending> nextWaiting() const;

private:
    bool writeRecord(const std::string& pack, const std::string& file, nlohmann::json entry, std::string& error);
    std::string folder_;
};

// A stable digest of a text (FNV-1a, 64 bits, in hex): the same file gives the same digest on
// every build and machine.
std::string textDigest(const std::string& text);

}  // namespace game
