// The compact level format: what the grid turns into, and the messages of refused files.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "game/levelfile/LevelFile.hpp"

namespace {

using nlohmann::json;

// Feeds small level documents to LevelFile and checks either the scene JSON that toScene() builds
// or the start of the message a refused document gives. Most tests take minimal(), a valid two-row
// level, and replace or merge in the keys under test, so a refusal can be traced to that change.
// Cells are written column first, then row, both from zero at the top left, while scene y grows
// upwards. Expected messages are compared as prefixes, which leaves the wording after the checked
// part free.
json minimal() { return {{"version", 1}, {"grid", {"Z.C", "###"}}}; }

// Searches the children of the first root object, which is "Level", and returns the first match or
// null. The pointer points into the scene passed in, so that scene must outlive it and stay
// unchanged; callers therefore keep the result of toScene() in a local variable.
const json* child(const json& scene, const std::string& name) {
    for (const auto& c : scene["objects"][0]["children"])
        if (c["name"] == name) return &c;
    return nullptr;
}

TEST(LevelFile, GridBecomesNamedPrefabsOnTheLattice) {
    json doc = minimal();
    // Three objects in the top row and four in the bottom one make the seven children expected
    // below; '.' adds nothing. The legend gives 'O' both a prefab and a fixed name, while cells
    // without a name are called symbol_column_row, such as X_3_0.
    doc["grid"] = {"z.OX", "####"};
    doc["legend"] = {{"O", {{"prefab", "block_crumble.json"}, {"name", "orangerRect"}}}};
    auto lf = game::LevelFile::parse(doc, "t.level");
    ASSERT_TRUE(lf) << lf.error();
    json scene = lf->toScene();
    EXPECT_EQ(scene["include"], json::array({"level_template.json"}));
    ASSERT_EQ(scene["objects"][0]["name"], "Level");
    EXPECT_EQ(scene["objects"][0]["children"].size(), 7u);

    const float p = game::LevelFile::kPitch;
    const json* hero = child(scene, "hero");
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->at("prefab"), "hero.json");
    // A walker stands on the floor of its cell and faces left for 'z'.
    EXPECT_FLOAT_EQ(hero->at("transform")["position"][0].get<float>(), -1.5f * p);
    // The two rows are centred on y = 0, so the floor of row 0 is the line between them. The hero
    // stands at 0, whereas the block in row 1 sits at its cell's centre, half a pitch lower.
    // Across, four columns put column 0 at -1.5 pitches.
    EXPECT_FLOAT_EQ(hero->at("transform")["position"][1].get<float>(), 0.0f);
    EXPECT_EQ(hero->at("transform")["scale"][0], -1);

    ASSERT_TRUE(child(scene, "orangerRect"));
    const json* crate = child(scene, "X_3_0");
    ASSERT_TRUE(crate);
    EXPECT_EQ(crate->at("overrides")["TouchBlock"]["type"], 1);
    const json* block = child(scene, "#_0_1");
    ASSERT_TRUE(block);
    EXPECT_FLOAT_EQ(block->at("transform")["position"][1].get<float>(), -0.5f * p);
}

// Distances are compared with 1.0: a direct neighbour must be nearer and a diagonal one at least
// that far. With the same pitch p both ways this needs p < 1 and p * sqrt(2) >= 1, so p must stay
// between about 0.71 and 1. A change of the pitch beyond that range changes which blocks an
// explosion reaches.
TEST(LevelFile, NeighboursAreInsideABlastAndDiagonalsOutside) {
    auto lf = game::LevelFile::parse(minimal(), "t.level");
    ASSERT_TRUE(lf) << lf.error();
    EXPECT_LT(lf->cellX(1) - lf->cellX(0), 1.0f);
    // Row 0 is the upper row and has the larger y, so row 1 is subtracted from it to get a
    // positive step.
    float dx = lf->cellX(1) - lf->cellX(0), dy = lf->cellY(0) - lf->cellY(1);
    EXPECT_GE(std::sqrt(dx * dx + dy * dy), 1.0f);
}

TEST(LevelFile, CameraFitsTheGridAndCanBeSet) {
    json doc = minimal();
    doc["grid"] = {"....................", "####################"};
    auto lf = game::LevelFile::parse(doc, "t.level");
    ASSERT_TRUE(lf) << lf.error();
    // The orthographic size is half the height of the view, hence the factor 2 in the width worked
    // out below.
    float s = lf->toScene()["overrides"]["Main Camera/Camera"]["orthographicSize"].get<float>();
    // At 4:3 the view is 2 * s * 4/3 wide and must hold all 20 cells.
    EXPECT_GE(2.0f * s * 4.0f / 3.0f, 20 * game::LevelFile::kPitch);
    doc["camera"] = {{"size", 7.5}, {"center", {1, 2}}};
    lf = game::LevelFile::parse(doc, "t.level");
    ASSERT_TRUE(lf) << lf.error();
    json ov = lf->toScene()["overrides"];
    EXPECT_EQ(ov["Main Camera/Camera"]["orthographicSize"], 7.5);
    // The size goes to the camera component but the centre goes to the "Player" object's position,
    // with z at -10.
    EXPECT_EQ(ov["Player"]["transform"]["position"], json({1.0, 2.0, -10.0}));
}

TEST(LevelFile, AtPlacesObjectsOnCells) {
    json doc = minimal();
    doc["objects"] = {{{"name", "zone"}, {"at", {2, 0}}}};
    doc["overrides"] = {{"finger", {{"at", {0, 1}}}}};
    auto lf = game::LevelFile::parse(doc, "t.level");
    ASSERT_TRUE(lf) << lf.error();
    json scene = lf->toScene();
    // Index 0 is the generated "Level" root, so the file's own first object comes at index 1. Its
    // "at" is turned into a transform position and must not remain in the scene.
    EXPECT_EQ(scene["objects"][1]["transform"]["position"][0].get<float>(), lf->cellX(2));
    EXPECT_FALSE(scene["objects"][1].contains("at"));
    EXPECT_EQ(scene["overrides"]["finger"]["transform"]["position"][1].get<float>(), lf->cellY(1));
}

TEST(LevelFile, CoinsArePlacedOnTheirCellsUnderTheirOwnRoot) {
    json doc = minimal();
    // A coin's cell may be fractional: column 2.5 lies half a pitch to the right of column 2's
    // centre, and the fraction is kept in the name, coin_2.5_0.
    doc["coins"] = {{1, 0}, {2.5, 0}};
    auto lf = game::LevelFile::parse(doc, "t.level");
    ASSERT_TRUE(lf) << lf.error();
    json objects = lf->toScene()["objects"];
    ASSERT_EQ(objects.size(), 2u);
    const json& holder = objects[1];
    EXPECT_EQ(holder["name"], "Coins") << "coins are kept out of \"Level\", which explosions reach";
    ASSERT_EQ(holder["children"].size(), 2u);
    EXPECT_EQ(holder["children"][1]["prefab"], "coin.json");
    EXPECT_EQ(holder["children"][1]["name"], "coin_2.5_0");
    EXPECT_FLOAT_EQ(holder["children"][1]["transform"]["position"][0].get<float>(),
                    lf->cellX(2) + 0.5f * game::LevelFile::kPitch);
    // A coin sits at the height of its cell's centre, unlike a walker, which stands on the cell's
    // floor.
    EXPECT_FLOAT_EQ(holder["children"][0]["transform"]["position"][1].get<float>(), lf->cellY(0));
}

TEST(LevelFile, SolutionLinesAreParsed) {
    json doc = minimal();
    // Each line holds a time in seconds, the verb and the object's name, which for a grid cell is
    // the generated symbol_column_row name.
    doc["solution"] = {"1.0 tap C_2_0", "2.5 tap hero"};
    auto lf = game::LevelFile::parse(doc, "t.level");
    ASSERT_TRUE(lf) << lf.error();
    ASSERT_EQ(lf->solution.size(), 2u);
    EXPECT_EQ(lf->solution[0].object, "C_2_0");
    EXPECT_DOUBLE_EQ(lf->solution[1].time, 2.5);
}

TEST(LevelFile, NamedProbesTapBlocksInGridOrderAtAPlayersPace) {
    json doc = minimal();
    // Tappable here are T and X in row 0, then C and X in row 1; Z and '#' are passed over. Taps
    // start at 1 s and follow a third of a second apart, giving 1.000, 1.333, 1.667 and 2.000. The
    // cracked probe takes T and C but skips X, and its times close up: C comes at 1.333 instead of
    // 1.667.
    doc["grid"] = {"Z.T.X", "#C#X#"};
    doc["mustNotWin"] = {"tapEverything", "tapFirst", "tapCracked",
                         {{"why", "the wall by hand"}, {"input", {"1.0 tap T_2_0"}}}};
    auto lf = game::LevelFile::parse(doc, "t.level");
    ASSERT_TRUE(lf) << lf.error();
    ASSERT_EQ(lf->mustNotWin.size(), 4u);
    // The extra parentheses around the vector keep the preprocessor from splitting its commas into
    // further macro arguments.
    EXPECT_EQ(lf->mustNotWin[0].lines,
              (std::vector<std::string>{"1.000 tap T_2_0", "1.333 tap X_4_0", "1.667 tap C_1_1", "2.000 tap X_3_1"}));
    EXPECT_EQ(lf->mustNotWin[1].lines, (std::vector<std::string>{"1.000 tap T_2_0"}));
    EXPECT_EQ(lf->mustNotWin[2].lines, (std::vector<std::string>{"1.000 tap T_2_0", "1.333 tap C_1_1"}));
    // A hand-written probe goes through the same parsing into actions as the named ones, and keeps
    // its reason in why.
    ASSERT_EQ(lf->mustNotWin[3].actions.size(), 1u);
    EXPECT_EQ(lf->mustNotWin[3].why, "the wall by hand");
    EXPECT_EQ(lf->mustNotWin[2].actions[1].object, "C_1_1");
}

TEST(LevelFile, RefusalsNameTheFileAndThePlace) {
    struct Case {
        const char* what;
        json patch;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"bad character", {{"grid", {"Z.C", "#Q#"}}}, "t.level: /grid/1: row 1, column 1: unknown character 'Q'"},
        {"unknown key", {{"gird", 1}}, "t.level: /gird: unknown key 'gird'"},
        {"no version", {{"version", 2}}, "t.level: /version: expected version 1"},
        {"legend key", {{"legend", {{"ab", {{"prefab", "x.json"}}}}}}, "t.level: /legend/ab:"},
        {"legend prefab", {{"legend", {{"O", {{"name", "x"}}}}}}, "t.level: /legend/O: a legend entry needs a \"prefab\""},
        {"bad solution", {{"solution", {"1.0 tap hero", "oops"}}}, "t.level: /solution/1:"},
        {"idle without note", {{"idleWins", true}}, "t.level: /idleWins:"},
        {"bad at", {{"objects", {{{"name", "a"}, {"at", "x"}}}}}, "t.level: /objects/0/at:"},
        {"bad camera", {{"camera", {{"size", -1}}}}, "t.level: /camera/size:"},
        {"coins not a list", {{"coins", 3}}, "t.level: /coins: expected an array"},
        {"bad coin cell", {{"coins", {{1, 0}, {2}}}}, "t.level: /coins/1: expected a cell"},
        {"unknown probe", {{"mustNotWin", {"tapAll"}}}, "t.level: /mustNotWin/0: unknown probe \"tapAll\""},
        {"probe with nothing to tap", {{"grid", {"Z..", "###"}}, {"mustNotWin", {"tapCracked"}}}, "t.level: /mustNotWin/0: the level has nothing"},
        {"bad probe line", {{"mustNotWin", {{{"why", "x"}, {"input", {"soon tap hero"}}}}}}, "t.level: /mustNotWin/0/input/0:"},
        {"probe without why", {{"mustNotWin", {{{"input", {"1.0 tap hero"}}}}}}, "t.level: /mustNotWin/0/why:"},
    };
    for (const auto& c : cases) {
        json doc = minimal();
        // A merge patch replaces arrays whole and adds or overwrites object keys, so each case is
        // the valid level with one change. A patched "grid" therefore has to supply all of its
        // rows.
        doc.merge_patch(c.patch);
        const auto refused = game::LevelFile::parse(doc, "t.level");
        EXPECT_FALSE(refused) << c.what;
        const std::string error = refused.error_or("");
        // rfind with position 0 can match only at the start, so this tests for a prefix. Had the
        // document been accepted, error would be empty and this check would fail too.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.what << ": " << error;
    }
}

TEST(LevelFile, UnreadableFilesAreNamed) {
    const auto refused = game::LevelFile::load("/nonexistent/dir/level9.level");
    EXPECT_FALSE(refused);
    const std::string error = refused.error_or("");
    // The message carries the bare file name without its folders.
    EXPECT_EQ(error.rfind("level9.level: cannot open", 0), 0u) << error;
}

TEST(LevelFile, DeepNestingAndHugeNumbersCrashOrLoadAsGarbage) {
    const std::string dir = ::testing::TempDir();
    struct Case {
        const char* what;
        std::string text;
        const char* expected;
    };
    const std::string deep = std::string(10000, '[') + std::string(10000, ']');
    const std::vector<Case> cases = {
        {"deep note", R"({"version": 1, "grid": ["Z.C", "###"], "note": )" + deep + "}",
         "deep.level: nested more than 100 levels deep"},
        {"camera size", R"({"version": 1, "grid": ["Z.C", "###"], "camera": {"size": 1e39}})",
         "deep.level: /camera/size:"},
        {"far cell", R"({"version": 1, "grid": ["Z.C", "###"], "objects": [{"name": "a", "at": [1e12, 0]}]})",
         "deep.level: /objects/0/at:"},
        {"number beyond a double", R"({"version": 1, "grid": ["Z.C", "###"], "camera": {"size": 1e3067296}})",
         "deep.level: number overflow"},
        {"wide grid", R"({"version": 1, "grid": [")" + std::string(5000, '#') + R"("]})",
         "deep.level: /grid/0: at most 64 columns"},
        {"bad UTF-8", "{\"version\": 1,\n \"name\": \"caf\xE9\", \"grid\": [\"Z.C\", \"###\"]}",
         "deep.level: line 2, byte 14: not UTF-8 text"},
    };
    for (const auto& c : cases) {
        const std::string file = dir + "/deep.level";
        // Each case overwrites the same file; the temporary stream closes here, so load() reads
        // the full text.
        std::ofstream(file) << c.text;
        const auto refused = game::LevelFile::load(file);
        EXPECT_FALSE(refused) << c.what;
        const std::string error = refused.error_or("");
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.what << ": " << error;
    }
}

TEST(LevelFile, HugeLevelsRunWithoutBound) {
    // A 2 s run of a 200x200 grid of zombies took over two minutes; what the limits let through
    // runs at playable speed, and one past any limit is refused by name.
    using game::LevelFile;
    const int side = LevelFile::kMaxGridSize;
    auto grid = [&](int rows, int cols, int zombies) {
        json g = json::array();
        for (int r = 0; r < rows; ++r) {
            std::string row(static_cast<size_t>(cols), '#');
            // Zombies fill the grid from the top left and the count carries on across rows: 256 of
            // them in 64 columns fill four rows, and a 257th would open the fifth.
            for (int c = 0; c < cols && zombies > 0; ++c, --zombies) row[static_cast<size_t>(c)] = 'Z';
            g.push_back(row);
        }
        return g;
    };
    auto objects = [](int n, bool nested) {
        json list = json::array();
        json holder = {{"name", "holder"}, {"children", json::array()}};
        for (int i = 0; i < n; ++i) {
            // Nested, the first object stays at the top and the rest go under the holder. For n =
            // 256 that makes 257 objects with the holder, though the list has just two entries, so
            // the case passes only if children are counted.
            json o = {{"name", "z" + std::to_string(i)}, {"prefab", "hero.json"}};
            (nested && i > 0 ? holder["children"] : list).push_back(o);
        }
        if (nested) list.push_back(holder);
        return list;
    };
    json coins = json::array();
    // The <= makes one coin more than the limit. They all share one cell, yet the refusal expected
    // is about their number.
    for (int i = 0; i <= LevelFile::kMaxCoins; ++i) coins.push_back({0, 0});
    struct Case {
        const char* what;
        json patch;
        const char* expected;  // empty: accepted
    };
    // The first case sits exactly on the grid and walker limits, which shows that they are
    // inclusive. In "zombies among objects" the 256 hero prefabs are added to the one Z in the
    // grid, giving the 257 in the message.
    const std::vector<Case> cases = {
        {"largest grid", {{"grid", grid(side, side, LevelFile::kMaxWalkers)}}, ""},
        {"too many rows", {{"grid", grid(side + 1, 3, 1)}}, "t.level: /grid: at most 64 rows"},
        {"too many zombies", {{"grid", grid(side, side, LevelFile::kMaxWalkers + 1)}}, "t.level: /grid: at most 256 zombies"},
        {"zombies among objects", {{"grid", grid(2, 2, 1)}, {"objects", objects(LevelFile::kMaxWalkers, false)}},
         "t.level: /grid: at most 256 zombies, not 257"},
        {"objects with children", {{"objects", objects(LevelFile::kMaxObjects, true)}}, "t.level: /objects: at most 256 objects"},
        {"coins", {{"coins", coins}}, "t.level: /coins: at most 256 coins"},
    };
    for (const auto& c : cases) {
        json doc = minimal();
        doc.merge_patch(c.patch);
        const auto parsed = LevelFile::parse(doc, "t.level");
        const bool ok = parsed.has_value();
        const std::string error = parsed.error_or("");
        EXPECT_EQ(ok, std::string(c.expected).empty()) << c.what << ": " << error;
        if (!ok) {
            EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.what << ": " << error;
        }
    }
}

}  // namespace
