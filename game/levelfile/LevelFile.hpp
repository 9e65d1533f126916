#pragma once
// LevelFile: one compact level (docs/level-format.md) read from its JSON form and turned into
// a scene document on top of the shared level template. A grid of characters places blocks,
// zombies and the brain on a 1x1 lattice; a legend maps characters to prefabs. The level's
// stored solution (scripted input lines) is parsed here too, so a bad line refuses the file.
// Not a scene builder: the scene loader builds what toScene() returns.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/result.hpp"
#include "engine/input/input_script.hpp"

namespace game {

class LevelFile {
public:
    // Distance between cell centres. Under 1 so that a crate's blast (strictly closer than one
    // unit) reaches the four neighbouring blocks and no diagonal one; blocks are drawn 1 wide
    // and overlap a little.
    static constexpr float kPitch = 0.95f;
    // Limits of what a level may hold, so that the largest accepted level still plays at a
    // playable speed: the costliest level found, 64x64 crates that all go off at 0.2 s with 63
    // zombies and 256 coins, takes about 4 s of one core (release build) for its 2 s headless
    // run, a grid full of zombies at the walker limit under 2 s; 200x200 zombies took over
    // two minutes before these limits. The shipped levels use at most 15 rows, 20 columns and
    // 2 zombies.
    // The most rows a grid may have, and the most cells in a row.
    static constexpr int kMaxGridSize = 64;
    // Zombies, in the grid and among the objects: each senses its way every physics step.
    static constexpr int kMaxWalkers = 256;
    // Entries of "objects", their children counted.
    static constexpr int kMaxObjects = 256;
    static constexpr int kMaxCoins = 256;

    // One legend entry: what a grid character places.
    struct Cell {
        std::string prefab;      // file under assets/prefabs/
        std::string name;        // empty: "<char>_<col>_<row>"
        std::string tag;         // empty: the prefab's own
        bool bottom = false;     // origin at the cell's floor (walkers, the brain) instead of its centre
        bool flip = false;       // mirrored: local scale x -1 (a zombie facing left)
        nlohmann::json overrides = nlohmann::json::object();
        nlohmann::json components = nlohmann::json::array();
    };

    // Parses a level document; label names it in messages ("level3.level"). When refused, the
    // message says why ("level3.level: /grid/2: column 7: unknown character 'Q'").
    static engine::Result<LevelFile> parse(const nlohmann::json& doc, const std::string& label);
    // Reads and parses a file; the label is the file's name.
    static engine::Result<LevelFile> load(const std::string& path);

    // The scene document: the template included, the grid objects under one root "Level",
    // the extra objects, the camera settings and the file's own overrides.
    nlohmann::json toScene() const;

    // World position of a cell's centre; the grid is centred on the origin.
    float cellX(int col) const;
    float cellY(int row) const;
    // The default camera size: the whole grid and a margin fit at 4:3 and at 16:9.
    float fittedCameraSize() const;

    std::string label;
    std::string name;
    std::vector<std::string> grid;
    int width = 0;
    std::vector<std::pair<char, Cell>> legend;  // built-ins first, then the file's
    nlohmann::json objects = nlohmann::json::array();
    std::vector<std::pair<float, float>> coins;  // cells [column, row] holding a coin
    nlohmann::json overrides = nlohmann::json::object();
    std::optional<float> cameraSize;
    std::optional<std::pair<float, float>> cameraCenter;
    std::vector<std::string> solutionLines;
    std::vector<engine::ScriptedAction> solution;
    // An input the level check replays beside the solution: it must not win. Named probes
    // ("tapEverything", "tapFirst", "tapCracked") are expanded from the grid at load.
    struct Probe {
        std::string why;
        std::vector<std::string> lines;
        std::vector<engine::ScriptedAction> actions;
    };
    std::vector<Probe> mustNotWin;
    bool idleWins = false;
    std::string note;

    // What the player sees of the level: its title and maker, and two lines shown in play
    // (the instruction at the top of the screen, the hint under it). A line is plain text,
    // shown as it is, or a language key (the game's own levels, in every language).
    struct Line {
        std::string text;
        std::string key;
        bool empty() const { return text.empty() && key.empty(); }
    };
    std::string title;
    std::string author;
    Line instruction;
    Line hint;
    // Standard cheap inputs (named probes) this level lets win, each with the reason.
    struct Allowed {
        std::string probe;
        std::string why;
    };
    std::vector<Allowed> mayWin;
    // The standard cheap inputs the level check plays on every level ("tapAll", "singleTap",
    // ...; docs/level-format.md), the names "mayWin" may give.
    static const std::vector<std::string>& probeNames();
    // The inputs "mustNotWin" may name instead of listing them ("tapEverything", "tapFirst",
    // "tapCracked").
    static const std::vector<std::string>& mustNotWinNames();

    // Below this height (local y of the level) a zombie or the brain has fallen out: 15 units
    // under the origin, or further for a grid that reaches lower (kFallMargin under its
    // lowest row).
    float fallLine() const;
    static constexpr float kDefaultFallLine = -15.0f;
    static constexpr float kFallMargin = 5.0f;
    // The tag the interface's instruction line gets when the file gives one: the tutorial
    // line that goes by level number then leaves it alone.
    static constexpr const char* kLevelLineTag = "levelLine";

    // A named probe ("tapEverything", "tapFirst", "tapCracked") expanded from the grid as a
    // "mustNotWin" entry would be; none for an unknown name or a grid with nothing to tap.
    std::optional<Probe> namedProbe(const std::string& kind) const;

    const Cell* cellFor(char c) const;
    // Names of the blocks a player can tap, in grid order: crumbling and iron-banded blocks,
    // crates too when asked.
    std::vector<std::string> tappableNames(bool cratesToo) const;

    // "<char>_<col>_<row>" unless the legend names the cell's objects.
    static std::string objectName(char ch, const Cell& cell, size_t col, size_t row);

private:
    // An object with "at": [col, row] gets that cell's position (fractions allowed).
    nlohmann::json placed(const nlohmann::json& obj) const;
    // The root object that shows the hint line.
    nlohmann::json hintObject() const;
};

}  // namespace game
