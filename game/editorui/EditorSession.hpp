#pragma once
// EditorSession: what the editor keeps while the player is away from its scene (a test play,
// a level of their own): the model with its undo history, where it was loaded from, the
// view (zoom, pan), the cursor, the tool and piece, the taps of the last winning test play
// and the background proof. One per engine, made on first use and gone with the engine (a
// background proof still running stops then); the Editor scene binds to it when it starts,
// so coming back from a test play finds everything as it was.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/editor/EditorModel.hpp"
#include "game/editor/ProofJob.hpp"
#include "game/editor/Recovery.hpp"
#include "game/editor/UserLevels.hpp"

namespace game {

class EditorSession {
public:
    // The running engine's session.
    static EditorSession& get();
    // A new session on the running engine in place of its old one, kept where the old one
    // kept files (one engine that opens many unrelated editors: the paste fuzzer).
    static void forget();

    enum class Tool { Brush, Rectangle, Fill, Eyedropper, Erase, Select };

    struct View {
        float cellPx = 40.0f;    // screen pixels per cell
        glm::vec2 pan{0.0f};     // grid centre from the view centre, screen pixels
        bool fitted = false;     // false: fit the grid at the next frame
    };

    struct HintMark {
        int col = 0, row = 0;
        enum Kind { Headroom, Drop, Reach, Fall } kind = Headroom;
    };

    // Where a test play or a level of the player's own was started from.
    enum class PlayMode { None, TestPlay, MyLevel };

    EditorModel model;
    // The editor scene has set the session up once (and opened --edit's file, which only the
    // first editor of the run opens).
    bool started = false;
    // The file being edited: a level of "My levels" (levelName set), a file given to --edit,
    // or none for a level that was never saved.
    std::string file;
    std::string levelName;

    View view;
    glm::ivec2 cursor{0, 0};
    Tool tool = Tool::Brush;
    char piece = '#';
    bool showHints = false;
    // The cells last copied or cut with the selection tool (rows, top first).
    CellBlock clip;

    // Test play.
    PlayMode playMode = PlayMode::None;
    std::string playName;                // the label of a level of the player's own
    int playFromTap = 0;                 // replay the solution's first N taps, then hand over
    std::vector<std::string> lastTaps;   // the taps of the test play that is running or ended
    bool lastPlayWon = false;
    bool useLastTaps = false;            // the editor makes lastTaps the solution when it comes back
    bool forbidLastTaps = false;         // ... or an input of the level's own that must not win
    std::string message;                 // shown by the editor when it comes back
    bool messageIsError = false;

    // Where the player's levels and the crash copy are kept; empty: the user data folder.
    // Tests point them at a temporary folder before the editor first uses them.
    std::string levelsFolder;
    std::string recoveryFolder;
    // Where the level packs taken in are kept; empty: "packs" in the user data folder.
    std::string packsFolder;
    // Where exported levels and packs go; empty: "exports" in the user data folder.
    std::string exportsFolder;
    // The program that proves levels in the background; empty: this one (tests name the game's).
    std::string proofProgram;

    ProofJob proof;
    bool proofStale = true;  // the document changed since the running or last proof started

    const EditorDocument& doc() const { return model.document(); }
    int width() const { return doc().cols(); }
    int height() const { return doc().rows(); }
    // A row of the grid; an empty string past the last.
    const std::string& row(int r) const;

    // Keeps the cursor inside the grid after it changed size.
    void clampCursor();

    // The user's own levels and the crash copy, in the user data folder.
    UserLevels& userLevels();
    Recovery& recovery();

    // Where the editor writes the level it test-plays: its own data folder, else the system's
    // temporary folder (runs that keep preferences in memory).
    static std::string playFile();

private:
    std::unique_ptr<UserLevels> userLevels_;
    std::unique_ptr<Recovery> recovery_;
};

}  // namespace game
