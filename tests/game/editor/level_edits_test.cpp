// Editing operations: painting, growing and shrinking the grid, moving cells, and the taps,
// coins and placed objects that must follow the cells they name.
#include <gtest/gtest.h>

#include "game/editor/LevelEdits.hpp"

namespace {

using namespace game;

EditorDocument grid(std::vector<std::string> rows) {
    EditorDocument d;
    d.grid = std::move(rows);
    return d;
}

TEST(LevelEdits, PaintingTools) {
    EditorDocument d = grid({".....", ".....", "#####"});
    EXPECT_TRUE(paintCell(d, 1, 1, 'Z').changed);
    EXPECT_FALSE(paintCell(d, 1, 1, 'Z').changed);  // already there: no step
    EXPECT_FALSE(paintCell(d, 9, 9, '#').changed);  // outside
    EXPECT_TRUE(paintRect(d, {4, 1, 3, 0}, 'C').changed);  // corners in any order
    EXPECT_EQ(d.grid, (std::vector<std::string>{"...CC", ".Z.CC", "#####"}));
    EXPECT_TRUE(floodFill(d, 0, 0, 'R').changed);  // the empty region, not through blocks or the zombie
    EXPECT_EQ(d.grid, (std::vector<std::string>{"RRRCC", "RZRCC", "#####"}));
    EXPECT_TRUE(eraseCell(d, 4, 0).changed);
    EXPECT_EQ(pickPiece(d, 1, 1), 'Z');
    EXPECT_EQ(pickPiece(d, 4, 0), '.');
    EXPECT_EQ(paintCell(d, 0, 0, 'Q').refused, "There is no piece 'Q' in this level.");
    EXPECT_EQ(d.grid[0], "RRRC.");
}

TEST(LevelEdits, OneBrainAndAZombieAreAskedFor) {
    EditorDocument d = grid({"B..B", "####"});
    EXPECT_EQ(levelProblems(d), (std::vector<std::string>{"A level needs exactly one brain; this one has 2.",
                                                          "A level needs at least one zombie; this one has none."}));
    // Placing the brain moves it; a rectangle or fill of brains is refused.
    EXPECT_TRUE(paintCell(d, 1, 0, 'B').changed);
    EXPECT_EQ(d.grid[0], ".B..");
    EXPECT_FALSE(paintRect(d, {0, 0, 3, 0}, 'B').refused.empty());
    paintCell(d, 0, 0, 'z');
    EXPECT_TRUE(levelProblems(d).empty());
    eraseCell(d, 1, 0);
    EXPECT_EQ(levelProblems(d), std::vector<std::string>{"A level needs exactly one brain; this one has none."});
}

// Growing the grid at the top or the left moves every cell: taps, coins, objects "at" a cell
// and the camera's framing follow; at the bottom or the right nothing moves.
TEST(LevelEdits, InsertingLinesMovesWhatNamesCells) {
    struct Case {
        Edge edge;
        const char* tap;
        std::pair<double, double> coin;
        nlohmann::json at;
        double camX, camY;
    } cases[] = {
        {Edge::Top, "1.0 tap C_2_3", {1, 3}, {1, 4.5}, 0.0, -0.95},
        {Edge::Left, "1.0 tap C_4_1", {3, 1}, {3, 2.5}, 0.95, 0.0},
        {Edge::Bottom, "1.0 tap C_2_1", {1, 1}, {1, 2.5}, 0.0, 0.95},
        {Edge::Right, "1.0 tap C_2_1", {1, 1}, {1, 2.5}, -0.95, 0.0},
    };
    for (const auto& c : cases) {
        EditorDocument d = grid({"....", ".ZC.", "####"});
        d.solution = {"1.0 tap C_2_1"};
        d.mustNotWin = nlohmann::json::array({{{"why", "x"}, {"input", {"1.0 tap Level/C_2_1"}}}});
        d.coins = {{1, 1}};
        d.objects = nlohmann::json::array({{{"name", "sign"}, {"at", {1, 2.5}}}});
        d.camera = {{"center", {0, 0}}};
        EditResult r = insertLines(d, c.edge, 2);
        ASSERT_TRUE(r.changed);
        EXPECT_TRUE(r.broken.empty());
        EXPECT_EQ(d.solution[0], c.tap) << static_cast<int>(c.edge);
        std::string pathTap = "1.0 tap Level/" + std::string(c.tap).substr(8);
        EXPECT_EQ(d.mustNotWin[0]["input"][0], pathTap);
        EXPECT_EQ(d.coins[0], c.coin);
        EXPECT_EQ(d.objects[0]["at"], c.at);
        EXPECT_NEAR(d.camera["center"][0].get<double>(), c.camX, 1e-9);
        EXPECT_NEAR(d.camera["center"][1].get<double>(), c.camY, 1e-9);
        // Whatever moved is still what the game names that way.
        std::string error;
        auto lf = d.compile(error);
        ASSERT_TRUE(lf) << error;
        EXPECT_EQ(lf->tappableNames(false), std::vector<std::string>{std::string(c.tap).substr(8)});
    }
}

TEST(LevelEdits, RemovingLinesNamesTheTapsThatLoseTheirCell) {
    EditorDocument d = grid({"..C.", ".ZC.", "####"});
    d.solution = {"1.0 tap C_2_1", "1.8 tap C_2_0"};
    d.coins = {{2, 0}, {1, 1}};
    EditResult r = removeLines(d, Edge::Top);
    EXPECT_EQ(r.broken, std::vector<std::string>{"solution line 2 \"1.8 tap C_2_0\": that cell was removed"});
    EXPECT_EQ(d.solution, (std::vector<std::string>{"1.0 tap C_2_0", "1.8 tap C_2_0"}));
    EXPECT_EQ(d.coins, (std::vector<std::pair<double, double>>{{1, 0}}));
    EXPECT_EQ(removeLines(d, Edge::Left, 4).refused, "A level keeps at least one column.");
    EXPECT_EQ(removeLines(d, Edge::Top, 2).refused, "A level keeps at least one row.");
}

TEST(LevelEdits, GridSizeIsBoundedAsTheLoaderBoundsIt) {
    EditorDocument d = EditorDocument::blank(kMaxGridCells, kMaxGridCells - 1);
    EXPECT_TRUE(insertLines(d, Edge::Bottom).changed);
    EXPECT_EQ(insertLines(d, Edge::Top).refused, "A level has at most " + std::to_string(kMaxGridCells) + " rows.");
    EXPECT_EQ(insertLines(d, Edge::Right).refused, "A level has at most " + std::to_string(kMaxGridCells) + " columns.");
    std::string error;
    EXPECT_TRUE(d.compile(error)) << error;
}

TEST(LevelEdits, EditsThatChangeATappedCellNameTheLine) {
    EditorDocument d = grid({"....", ".ZCX", "####"});
    d.solution = {"1.0 tap hero", "1.8 tap C_2_1", "2.0 tap X_3_1"};
    EditResult r = eraseCell(d, 2, 1);
    EXPECT_EQ(r.broken, std::vector<std::string>{"solution line 2 \"1.8 tap C_2_1\": that cell is now empty"});
    r = paintCell(d, 3, 1, '#');
    EXPECT_EQ(r.broken, std::vector<std::string>{"solution line 3 \"2.0 tap X_3_1\": that cell now holds a solid block"});
    // A line already broken is not reported again by later edits.
    EXPECT_TRUE(paintCell(d, 0, 0, '#').broken.empty());

    // Objects named as a whole (the zombie, a named legend piece) break only with their last cell.
    d.legend = {{"O", {{"prefab", "block_crumble.json"}, {"name", "orangerRect"}}}};
    d.grid = {"O..O", ".Z..", "####"};
    d.solution = {"1.0 tap hero", "1.5 tap orangerRect"};
    EXPECT_TRUE(eraseCell(d, 0, 0).broken.empty());
    EXPECT_EQ(eraseCell(d, 3, 0).broken,
              std::vector<std::string>{"solution line 2 \"1.5 tap orangerRect\": nothing called orangerRect is left in the grid"});
    EXPECT_EQ(eraseCell(d, 1, 1).broken,
              std::vector<std::string>{"solution line 1 \"1.0 tap hero\": nothing called hero is left in the grid"});
}

TEST(LevelEdits, MovedCellsTakeTheirTapsAlong) {
    EditorDocument d = grid({".....", ".ZC..", "#####"});
    d.solution = {"1.0 tap C_2_1"};
    d.coins = {{2, 1}};
    EditResult r = moveCells(d, {2, 1, 2, 1}, 1, -1);
    ASSERT_TRUE(r.changed);
    EXPECT_EQ(d.grid, (std::vector<std::string>{"...C.", ".Z...", "#####"}));
    EXPECT_EQ(d.solution[0], "1.0 tap C_3_0");
    ASSERT_EQ(r.rekeyed.size(), 1u);
    EXPECT_EQ(r.rekeyed[0].second, "1.0 tap C_3_0");
    EXPECT_EQ(d.coins[0], std::make_pair(3.0, 0.0));
    // Moving a block over the tapped cell breaks the tap, and says so.
    paintCell(d, 0, 0, 'T');
    r = moveCells(d, {0, 0, 0, 0}, 3, 0);
    EXPECT_EQ(r.broken, std::vector<std::string>{"solution line 1 \"1.0 tap C_3_0\": that cell now holds a tough block"});
    EXPECT_FALSE(moveCells(d, {0, 1, 4, 1}, 1, 0).refused.empty());  // off the grid
}

// Mirrored left to right a zombie walks the other way; the tapped block keeps its tap and a coin
// on a mirrored cell goes with it.
TEST(LevelEdits, FlippedCellsTurnZombiesAndTakeTheirTapsAlong) {
    EditorDocument d = grid({"......", ".ZC.X.", "######"});
    d.solution = {"1.0 tap C_2_1"};
    d.coins = {{1, 1}};
    EditResult r = flipCells(d, {1, 1, 4, 1}, true);
    ASSERT_TRUE(r.changed);
    EXPECT_EQ(d.grid[1], ".X.Cz.");
    EXPECT_EQ(d.solution[0], "1.0 tap C_3_1");
    EXPECT_EQ(d.coins[0], std::make_pair(4.0, 1.0));
    EXPECT_TRUE(r.broken.empty());
    r = flipCells(d, {0, 0, 5, 2}, false);
    EXPECT_EQ(d.grid, (std::vector<std::string>{"######", ".X.Cz.", "......"}));
    EXPECT_EQ(d.solution[0], "1.0 tap C_3_1");
}

// A copied block lands whole, empty cells included; a brain in it moves the level's brain, a
// block past the edge or with a piece the level lacks is refused, and a tap it covers is named.
TEST(LevelEdits, PastedCellsOverwriteAndKeepOneBrain) {
    EditorDocument d = grid({"B.....", ".ZC...", "######"});
    d.solution = {"1.0 tap C_2_1"};
    const CellBlock block = copyCells(d, {0, 0, 1, 1});
    EXPECT_EQ(block, (CellBlock{"B.", ".Z"}));
    EditResult r = pasteCells(d, 2, 0, block);
    ASSERT_TRUE(r.changed);
    EXPECT_EQ(d.grid, (std::vector<std::string>{"..B...", ".Z.Z..", "######"}));
    EXPECT_EQ(r.broken, std::vector<std::string>{"solution line 1 \"1.0 tap C_2_1\": that cell is now empty"});
    EXPECT_FALSE(pasteCells(d, 5, 0, block).refused.empty());
    EXPECT_FALSE(pasteCells(d, 0, 0, CellBlock{"Q"}).refused.empty());
    EXPECT_EQ(copyCells(d, {4, 1, 9, 9}), (CellBlock{"..", "##"})) << "clipped to the grid";
}

}  // namespace
