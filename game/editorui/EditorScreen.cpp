/*
 * Runs the level editor's screen: turns clicks, keys and dropped files into edits of the one
 * document that EditorSession holds, and shows the outcome. The session outlives the screen, so a
 * screen that starts again after a test play goes on with the same document, tool and cursor.
 * Edits made here go through the session's model, and their EditResult goes to changed(), which
 * shows the message, redraws with refresh() and restarts the proof. The proof runs as a job that
 * update() polls while its state is Running. rebuildPalette() has to run before refresh() when the
 * set of pieces may differ, because refresh() marks the chosen piece by its index in pieces_.
 */
#include "engine/core/files.hpp"
#include "game/editorui/EditorScreen.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

#include "engine/app/command_line.hpp"
#include "engine/app/engine.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text_safety.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/application.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_module.hpp"
#include "game/audio/GameManager.hpp"
#include "game/common/Localization.hpp"
#include "game/editor/LevelHints.hpp"
#include "game/editorui/EditorGrid.hpp"
#include "game/editorui/EditorPlay.hpp"
#include "game/editorui/EditorUiText.hpp"
#include "game/editorui/PackImports.hpp"

namespace game {

using editorui::childrenOf;
using editorui::kChosen;
using editorui::fill;
using editorui::setText;
using editorui::tr;

namespace {

const engine::Color kErrorColour{1.0f, 0.55f, 0.5f, 1.0f};
const engine::Color kPlainColour{0.92f, 0.95f, 1.0f, 1.0f};
const engine::Color kNotChosen{1.0f, 1.0f, 1.0f, 1.0f};


// Ties a tool button's object name to the tool it selects. refresh() looks the buttons up by this
// name to colour them, and OnClick() compares the clicked name with it.
struct ToolInfo {
    const char* button;
    EditorSession::Tool tool;
};
// The names have to match the objects under UICanvas/tools: with another name in the scene the
// button is neither marked by refresh() nor recognised by OnClick().
constexpr ToolInfo kTools[] = {{"toolBrush", EditorSession::Tool::Brush},
                               {"toolRect", EditorSession::Tool::Rectangle},
                               {"toolFill", EditorSession::Tool::Fill},
                               {"toolPick", EditorSession::Tool::Eyedropper},
                               {"toolErase", EditorSession::Tool::Erase},
                               {"toolSelect", EditorSession::Tool::Select}};

// What each button does, for its tooltip: the language key and the shortcut.
struct Tip {
    const char* button;
    const char* key;
    const char* shortcut;
};
// The shortcut column is display text, and an empty one leaves out the brackets. The keys
// themselves are read in shortcuts(), so a changed key has to be changed in both places. Palette
// buttons are not listed, since updateTooltip() builds their line from the piece.
constexpr Tip kTips[] = {
    {"toolBrush", "edTipBrush", "B"},        {"toolRect", "edTipRect", "R"},
    {"toolFill", "edTipFill", "G"},          {"toolPick", "edTipPick", "I"},
    {"toolErase", "edTipErase", "E"},        {"toolSelect", "edTipSelect", "S"},
    {"btnUndo", "edTipUndo", "Ctrl+Z"},
    {"btnRedo", "edTipRedo", "Ctrl+Y"},      {"btnNew", "edTipNew", "Ctrl+N"},
    {"btnOpen", "edTipOpen", "Ctrl+O"},      {"btnSave", "edTipSave", "Ctrl+S"},
    {"btnSaveAs", "edTipSaveAs", "Ctrl+Shift+S"}, {"btnCopy", "edTipCopy", "Ctrl+C"},
    {"btnPaste", "edTipPaste", "Ctrl+V"},    {"btnTest", "edTipTest", "T"},
    {"btnHints", "edTipHints", "H"},         {"btnBack", "edTipBack", "Esc"},
    {"rowTopAdd", "edTipRowTopAdd", ""},     {"rowTopRemove", "edTipRowTopRemove", ""},
    {"rowBottomAdd", "edTipRowBottomAdd", ""}, {"rowBottomRemove", "edTipRowBottomRemove", ""},
    {"colLeftAdd", "edTipColLeftAdd", ""},   {"colLeftRemove", "edTipColLeftRemove", ""},
    {"colRightAdd", "edTipColRightAdd", ""}, {"colRightRemove", "edTipColRightRemove", ""},
    {"btnTapLess", "edTipTapLess", ""},      {"btnTapMore", "edTipTapMore", ""},
    {"btnPlayFrom", "edTipPlayFrom", ""},    {"grid", "edTipGrid", ""},
    {"btnFit", "edTipFit", "F"},             {"selCopy", "edTipSelCopy", "Ctrl+C"},
    {"selCut", "edTipSelCut", "Ctrl+X"},     {"selPaste", "edTipSelPaste", "Ctrl+V"},
    {"selFlipH", "edTipSelFlipH", "M"},      {"selFlipV", "edTipSelFlipV", "Shift+M"},
    {"selDelete", "edTipSelDelete", "Del"},   {"btnInfo", "edTipInfo", ""},
    {"btnSolution", "edTipSolution", "L"},   {"solEarlier", "edTipSolEarlier", ""},
    {"solLater", "edTipSolLater", ""},       {"solRemove", "edTipSolRemove", ""},
};

// Language key for a piece's tooltip. The two zombies have separate texts although they share one
// picture, and a character without a case of its own gets the common legend text, into which
// updateTooltip() fills the character.
std::string pieceKey(char c) {
    switch (c) {
        case '#': return "edPieceSolid";
        case 'C': return "edPieceCracked";
        case 'T': return "edPieceTough";
        case 'X': return "edPieceCrate";
        case 'R': return "edPieceRubble";
        case '*': return "edPieceLoose";
        case 'Z': return "edPieceZombieRight";
        case 'z': return "edPieceZombieLeft";
        case 'B': return "edPieceBrain";
        case 'F': return "edPieceFuse";
        case '@': return "edPieceBoulder";
        default: return "edPieceLegend";
    }
}

}  // namespace

// Registers the fields and the two messages under string names. Those strings are what the fields
// and handlers are known by outside the code, so a renamed string no longer matches data that uses
// the old one.
void EditorScreen::describe(engine::TypeBuilder<EditorScreen>& t) {
    t.field("grid", &EditorScreen::grid);
    t.field("palette", &EditorScreen::palette);
    t.field("pieceButton", &EditorScreen::pieceButton);
    t.field("title", &EditorScreen::title);
    t.field("badge", &EditorScreen::badge);
    t.field("status", &EditorScreen::status);
    t.field("tooltip", &EditorScreen::tooltip);
    t.field("tapLabel", &EditorScreen::tapLabel);
    t.field("dialog", &EditorScreen::dialog);
    t.field("dialogText", &EditorScreen::dialogText);
    t.field("dialogYes", &EditorScreen::dialogYes);
    t.field("dialogNo", &EditorScreen::dialogNo);
    t.field("dialogCancel", &EditorScreen::dialogCancel);
    t.field("openPanel", &EditorScreen::openPanel);
    t.field("openList", &EditorScreen::openList);
    t.field("openButton", &EditorScreen::openButton);
    t.field("openEmpty", &EditorScreen::openEmpty);
    t.field("selectionBar", &EditorScreen::selectionBar);
    t.field("solutionPanel", &EditorScreen::solutionPanel);
    t.field("infoPanel", &EditorScreen::infoPanel);
    t.message("OnClick", &EditorScreen::OnClick);
    t.message("back", &EditorScreen::back);
}

void EditorScreen::start() {
    // The screen may be the first to need the GameManager, and OnClick() plays its sound through
    // it, so it is created and initialised here if no earlier scene has done so.
    if (!GameManager::hasInstance()) GameManager::getInstance()->init();
    bindSession();
}

void EditorScreen::onDestroy() {
    EditorSession& s = EditorSession::get();
    // The model belongs to the session and goes on after this screen. Its listener is taken off
    // and an open stroke is closed, so the next screen does not find the model in the middle of a
    // stroke.
    s.model.setChangeListener(nullptr);
    if (s.model.inStroke()) s.model.endStroke();
}

void EditorScreen::bindSession() {
    EditorSession& s = EditorSession::get();
    bool offerRecovery = false;
    // Loading happens once per run. When the screen comes back later, started is already true and
    // the document, with its unsaved edits, is left as it is.
    if (!s.started) {
        s.started = true;
        const std::string& editFile = engine::runOptions().editFile;
        if (!editFile.empty()) {
            s.file = editFile;
            // With the error_code overload a path that cannot be examined counts as not existing
            // instead of throwing.
            std::error_code ec;
            if (std::filesystem::exists(editFile, ec)) {
                if (auto doc = EditorDocument::load(editFile)) {
                    s.model.reset(*doc);
                } else {
                    // The unreadable file stays as it is: this level saves under "My levels".
                    s.file.clear();
                    s.model.reset(EditorDocument::blank(20, 12));
                    // Kept in the session for now and shown near the end of this method, because a
                    // message put on the status line here could be replaced by the steps in
                    // between.
                    s.message = doc.error();
                    s.messageIsError = true;
                }
            } else {
                // The file does not exist yet, so the level starts blank, but s.file keeps the
                // path and names the level in the title.
                s.model.reset(EditorDocument::blank(20, 12));
            }
        } else {
            s.model.reset(EditorDocument::blank(20, 12));
        }
        // Asked whichever way the editor opened: the first edit writes a new crash copy over
        // the one a killed run left, so opening a file without asking lost that work.
        offerRecovery = s.recovery().pending();
    }
    // Set after the resets above, so that loading a document cannot reach the listener and write
    // over a crash copy that is still waiting for the recovery question. The lambda captures
    // nothing and looks the session up itself, so it holds no pointer to this screen. A failed
    // write is logged and editing goes on.
    s.model.setChangeListener([](const EditorDocument& doc) {
        EditorSession& session = EditorSession::get();
        if (auto written = session.recovery().write(doc, session.file); !written)
            engine::log::warning("editor: " + written.error());
    });
    // Until this is set, update() and OnClick() return at once, so neither works on a session
    // without a document.
    bound_ = true;

    if (s.useLastTaps) {
        // The flag is cleared before the edit, so the taps of one test play are taken over once
        // and not again the next time the screen starts.
        s.useLastTaps = false;
        EditResult r = s.model.setSolution(s.lastTaps);
        changed(r);
        showMessage(fill(tr("edSolutionSet"), std::to_string(s.lastTaps.size())));
    }
    if (s.forbidLastTaps) {
        s.forbidLastTaps = false;
        const std::vector<std::string> taps = s.lastTaps;
        EditResult r = s.model.apply([&](EditorDocument& d) {
            // Adds to the list and keeps the earlier entries. The taps go in as "input" and a
            // translated sentence as "why".
            d.mustNotWin.push_back({{"why", tr("edMustNotWinWhy")}, {"input", taps}});
            EditResult out;
            // apply() hands back what this function reports. Without changed set, changed() would
            // neither redraw nor prove the level against the new entry.
            out.changed = true;
            return out;
        });
        changed(r);
        showMessage(fill(tr("edMustNotWinSet"), std::to_string(taps.size())));
    }
    // The palette is built before refresh(), which colours the buttons by index in pieces_. A
    // refresh from the edits above ran while this screen's pieces_ was not yet filled.
    rebuildPalette();
    refresh();
    refreshSelectionBar();
    startProof();
    if (!s.message.empty()) {
        showMessage(s.message, s.messageIsError);
        s.message.clear();
        s.messageIsError = false;
    }
    // Asked last, when the screen behind the dialog is already filled in.
    if (offerRecovery) ask(Pending::Recover, tr("edRecoverQuestion"), tr("edRecover"), tr("edDiscard"), false);
}

namespace {
// The value of the first "sprite": "..." pair in a prefab's text, or empty. A plain scan, so
// a prefab of any size is read in one pass and bounded stack.
std::string firstSpriteName(std::string_view text) {
    // The quotes are part of the key, so a longer name such as "spriteSheet" does not match.
    constexpr std::string_view kKey = "\"sprite\"";
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    for (size_t at = text.find(kKey); at != std::string_view::npos; at = text.find(kKey, at + 1)) {
        size_t i = at + kKey.size();
        while (i < text.size() && isSpace(text[i])) ++i;
        // No colon follows, so this "sprite" is a value, as in "type": "sprite", and the search
        // goes on one character further.
        if (i >= text.size() || text[i] != ':') continue;
        ++i;
        while (i < text.size() && isSpace(text[i])) ++i;
        // The value is not a string, for example null or an object, so a later "sprite" pair may
        // still give the name.
        if (i >= text.size() || text[i] != '"') continue;
        size_t end = text.find('"', i + 1);
        // An unclosed or empty string ends the search with no name; later pairs are not tried.
        if (end == std::string_view::npos || end == i + 1) return {};
        // i is at the opening quote and end at the closing one. With i = 10 and end = 16 the name
        // is the 5 characters from 11 to 15.
        return std::string(text.substr(i + 1, end - i - 1));
    }
    return {};
}
}  // namespace

// Gives the palette picture for a piece, or an empty string when there is none, which
// rebuildPalette() shows as a tinted icon without a sprite. Fixed pieces have fixed files; other
// characters are looked up in the current document, so their result can change with the level.
std::string EditorScreen::spriteFileFor(char piece) const {
    switch (piece) {
        case '#': return "sprites/block_solid.svg";
        case 'C': return "sprites/block_crumble.svg";
        case 'T': return "sprites/block_tough.svg";
        case 'X': return "sprites/block_explosive.svg";
        case 'R': return "sprites/block_rubble.svg";
        case '*': return "sprites/debris.svg";
        case 'Z':
        case 'z': return "sprites/zombie_walk_0.svg";
        case 'B': return "sprites/brain.svg";
        case 'F': return "sprites/block_fuse.svg";
        case '@': return "sprites/boulder.svg";
        default: break;
    }
    // A legend piece is drawn with the first sprite its prefab names.
    const EditorPiece p = pieceFor(EditorSession::get().doc(), piece);
    // The prefab name comes from the level, so it has to pass isAssetName() before a file is read
    // with it. The sprite name found in the prefab goes through the same check below.
    if (p.prefab.empty() || !engine::Engine::isAssetName("prefabs/" + p.prefab)) return {};
    // A prefab that cannot be read counts as empty text, which leads to no picture rather than an
    // error.
    const std::string name =
        firstSpriteName(engine::readFile(engine::Engine::instance().assetPath("prefabs/" + p.prefab)).value_or(""));
    return engine::Engine::isAssetName(name) ? name : std::string();
}

void EditorScreen::rebuildPalette() {
    engine::GameObject* box = palette.get();
    engine::GameObject* tmpl = pieceButton.get();
    if (!box || !tmpl) return;
    // The template is itself a child of the box and has to stay, since the new buttons are copied
    // from it.
    for (engine::Transform* child : childrenOf(*box))
        if (&child->gameObject() != tmpl) engine::GameObject::destroy(&child->gameObject());
    pieces_.clear();
    for (const EditorPiece& p : editorPieces(EditorSession::get().doc())) {
        if (p.kind == PieceKind::Empty) continue;
        pieces_.push_back(p.ch);
        engine::GameObject* b = engine::GameObject::instantiate(*tmpl, &box->transform());
        // The number is the index in pieces_, counted from 0, and OnClick() and updateTooltip()
        // read it back from the name. The character is pushed first, hence the minus one: the
        // first button is piece0.
        b->setName("piece" + std::to_string(pieces_.size() - 1));
        b->setActive(true);
        if (engine::Transform* icon = b->transform().find("icon"))
            if (auto* img = icon->gameObject().getComponent<engine::Image>()) {
                const std::string file = spriteFileFor(p.ch);
                img->sprite = file.empty() ? nullptr : engine::Sprite::load(file);
                img->color = file.empty() ? engine::Color(0.8f, 0.5f, 0.9f, 1.0f) : engine::Color(1.0f);
                // Both zombies use the same picture, so the left-facing one is mirrored by a
                // negative x scale.
                if (p.ch == 'z') icon->setLocalScale(glm::vec3(-1.0f, 1.0f, 1.0f));
            }
        // The first nine buttons show their digit key, counted from 1, as shortcuts() reads them.
        // From the tenth on there is no digit, and the button shows the piece's character.
        if (engine::Transform* key = b->transform().find("keyDot/key"))
            if (auto* t = key->gameObject().getComponent<engine::Text>())
                t->setText(pieces_.size() <= 9 ? std::to_string(pieces_.size()) : std::string(1, p.ch));
    }
}

void EditorScreen::refresh() {
    EditorSession& s = EditorSession::get();
    s.clampCursor();
    // A selection past the grid's edge (after an undo that shrank it) keeps what is left.
    if (selection_) {
        // With columns 3 to 9 selected, a grid cut to 8 columns leaves 3 to 7. Cut to 3 columns,
        // the right edge becomes 2, which is left of 3, so nothing remains and the selection is
        // dropped.
        selection_->col1 = std::min(selection_->col1, s.width() - 1);
        selection_->row1 = std::min(selection_->row1, s.height() - 1);
        if (selection_->col0 > selection_->col1 || selection_->row0 > selection_->row1) selection_.reset();
    }
    if (EditorGrid* g = grid.get()) g->showHints = s.showHints;
    // The chosen tool and piece are marked.
    for (const ToolInfo& t : kTools)
        if (engine::GameObject* b = engine::GameObject::find("UICanvas/tools/" + std::string(t.button)))
            if (auto* img = b->getComponent<engine::Image>()) img->color = t.tool == s.tool ? kChosen : kNotChosen;
    if (engine::GameObject* box = palette.get())
        for (size_t i = 0; i < pieces_.size(); ++i)
            if (engine::Transform* b = box->transform().find("piece" + std::to_string(i)))
                if (auto* img = b->gameObject().getComponent<engine::Image>())
                    img->color = pieces_[i] == s.piece ? kChosen : kNotChosen;
    if (engine::GameObject* b = engine::GameObject::find("UICanvas/top/btnHints"))
        if (auto* img = b->getComponent<engine::Image>()) img->color = s.showHints ? kChosen : kNotChosen;
    // The fourth letter tells the two names apart: U in btnUndo, R in btnRedo.
    for (const char* name : {"btnUndo", "btnRedo"})
        if (engine::GameObject* b = engine::GameObject::find("UICanvas/tools/" + std::string(name)))
            if (auto* button = b->getComponent<engine::Button>())
                button->setInteractable(name[3] == 'U' ? s.model.canUndo() : s.model.canRedo());

    // Rebuilt from the document on each refresh, so the marks follow the last edit; with hints
    // switched off the list stays empty.
    hints_.clear();
    if (s.showHints)
        for (const LevelHint& h : levelHints(s.doc())) {
            using K = EditorSession::HintMark;
            // Hint kinds other than the three named here are shown with the Reach mark.
            const K::Kind kind = h.kind == HintKind::LowCeiling    ? K::Headroom
                                 : h.kind == HintKind::DeepDrop    ? K::Drop
                                 : h.kind == HintKind::BoulderFall ? K::Fall
                                                                   : K::Reach;
            // Marks past the grid's edge (a drop below the last row) are left out.
            auto mark = [&](int col, int row) {
                if (s.doc().inside(col, row)) hints_.push_back({col, row, kind});
            };
            // A hint that lists no cells is marked at its own position instead.
            if (h.cells.empty()) mark(h.col, h.row);
            for (const auto& c : h.cells) mark(c.first, c.second);
        }
    const int taps = static_cast<int>(s.doc().solution.size());
    // The tap buttons add or subtract one without looking at the limits, and this brings the value
    // back: -1 becomes 0, and 6 with a solution of 5 taps becomes 5. It also covers a solution
    // that got shorter.
    s.playFromTap = std::clamp(s.playFromTap, 0, taps);
    setText(tapLabel, fill(tr("edPlayFromTap"), std::to_string(s.playFromTap), std::to_string(taps)));
}

void EditorScreen::changed(const EditResult& r) {
    // One message per edit, the most serious first: a refusal hides broken entries, and those hide
    // the note about rekeyed ones.
    if (!r.refused.empty()) showMessage(r.refused, true);
    else if (!r.broken.empty()) showMessage(r.broken.front(), true);
    else if (!r.rekeyed.empty()) showMessage(fill(tr("edRekeyed"), std::to_string(r.rekeyed.size())));
    // An edit that changed nothing leaves a running proof alone.
    if (r.changed) {
        refresh();
        startProof();
    }
}

void EditorScreen::showMessage(const std::string& text, bool error) {
    // The status line shows the head of a long message; the log keeps all of it.
    setText(status, engine::text::shortened(text, kMaxMessageBytes));
    // Set on each call, so a plain message after an error does not keep the error's colour.
    if (engine::Text* t = status.get()) t->color = error ? kErrorColour : kPlainColour;
    if (error) engine::log::info("editor: " + text);
}

// ---------------------------------------------------------------------------- proof

void EditorScreen::startProof() {
    EditorSession& s = EditorSession::get();
    // A proof still running is for the document before the edit, so it is cancelled before the
    // early returns below; otherwise its result could replace their badge.
    s.proof.cancel();
    const std::vector<std::string> problems = levelProblems(s.doc());
    // A refused test play's reason stays on the status line only while it still holds.
    if (!problemShown_.empty() && std::find(problems.begin(), problems.end(), problemShown_) == problems.end()) {
        // The line is cleared only if it still shows that reason. A newer message stays. Both
        // sides are shortened the same way, because the status line may hold just the head of the
        // text.
        if (const engine::Text* t = status.get(); t && t->text == engine::text::shortened(problemShown_, kMaxMessageBytes))
            showMessage("");
        problemShown_.clear();
    }
    refreshSolution();  // the windows shown are the last proof's until the next one ends
    // A level with problems is not sent to the proof; the first problem goes on the badge.
    if (!problems.empty()) {
        showBadge(problems.front(), false);
        return;
    }
    if (s.doc().solution.empty()) {
        showBadge(tr("edNoSolution"), false);
        return;
    }
    if (!s.proofProgram.empty()) s.proof.setProgram(s.proofProgram);
    if (s.proof.start(s.doc()))
        showBadge(tr("edProving"), true);
    else
        showBadge(s.proof.message(), false);
}

void EditorScreen::pollProof() {
    EditorSession& s = EditorSession::get();
    // Once the job has left Running this returns early, so a finished result is put on the badge
    // once and not written again each frame.
    if (s.proof.state() != ProofJob::State::Running) return;
    switch (s.proof.poll()) {
        case ProofJob::State::Done: {
            // Done means the job ended with a report, not that the level is proven. Without proof
            // the first finding is shown, or a general text if the report has none.
            const ProofReport& r = s.proof.report();
            if (r.proven)
                showBadge(fill(tr("edProofWins"), std::to_string(r.score), std::to_string(r.stars)), true);
            else if (!r.findings.empty())
                showBadge(r.findings.front().message, false);
            else
                showBadge(tr("edProofFailed"), false);
            // Now that this proof's report is there, the solution panel can replace the windows of
            // the one before.
            refreshSolution();
            break;
        }
        case ProofJob::State::Failed: showBadge(s.proof.message(), false); break;
        default: break;
    }
}

// ---------------------------------------------------------------------------- input

void EditorScreen::OnClick(engine::GameObject* g) {
    if (!g || !bound_) return;
    const std::string n = g->name();
    EditorSession& s = EditorSession::get();
    GameManager::getInstance()->playSfx("click");
    // The panels get the click first, and a name they handle goes no further.
    if (panelClick(n, *g)) return;
    for (const ToolInfo& t : kTools)
        if (n == t.button) return selectTool(t.tool);
    if (n.rfind("piece", 0) == 0) {
        // The digits start after the five letters of "piece", so piece12 gives 12. The check below
        // drops an index that is no longer in the palette.
        const size_t i = static_cast<size_t>(std::atoi(n.c_str() + 5));
        if (i < pieces_.size()) selectPiece(pieces_[i]);
        return;
    }
    if (n.rfind("openLevel", 0) == 0) {
        // The same scheme with the nine letters of "openLevel": the number is an index into
        // openNames_.
        const size_t i = static_cast<size_t>(std::atoi(n.c_str() + 9));
        if (i < openNames_.size()) openLevel(openNames_[i]);
        return;
    }
    struct Lines {
        const char* name;
        Edge edge;
        bool add;
    };
    static constexpr Lines kLines[] = {{"rowTopAdd", Edge::Top, true},       {"rowTopRemove", Edge::Top, false},
                                       {"rowBottomAdd", Edge::Bottom, true}, {"rowBottomRemove", Edge::Bottom, false},
                                       {"colLeftAdd", Edge::Left, true},     {"colLeftRemove", Edge::Left, false},
                                       {"colRightAdd", Edge::Right, true},   {"colRightRemove", Edge::Right, false}};
    for (const Lines& l : kLines)
        if (n == l.name) {
            EditResult r = l.add ? s.model.insertLines(l.edge) : s.model.removeLines(l.edge);
            // Adding at the top or left shifts the cursor's cell with the grid.
            if (r.changed && l.edge == Edge::Top) s.cursor.y += l.add ? 1 : -1;
            // The cursor is moved before changed(), whose refresh() calls clampCursor(). A cursor
            // in column 0 becomes -1 when the left column is removed, and that call deals with it.
            if (r.changed && l.edge == Edge::Left) s.cursor.x += l.add ? 1 : -1;
            changed(r);
            return;
        }
    // The test button plays from tap 0, the other play button from playFromTap. The dialog buttons
    // pass their position to answer(): 0 for yes, 1 for no, 2 for cancel.
    if (n == "btnUndo") undo();
    else if (n == "btnRedo") redo();
    else if (n == "btnNew") newLevel();
    else if (n == "btnOpen") showOpenList();
    else if (n == "btnOpenClose") { if (engine::GameObject* p = openPanel.get()) p->setActive(false); }
    else if (n == "btnSave") save();
    else if (n == "btnSaveAs") saveAs();
    else if (n == "btnCopy") copyLevel();
    else if (n == "btnPaste") pasteLevel();
    else if (n == "btnTest") testPlay(0);
    else if (n == "btnPlayFrom") testPlay(s.playFromTap);
    else if (n == "btnTapLess") { s.playFromTap -= 1; refresh(); }
    else if (n == "btnTapMore") { s.playFromTap += 1; refresh(); }
    else if (n == "btnHints") { s.showHints = !s.showHints; refresh(); }
    else if (n == "btnFit") fitView();
    else if (n == "selCopy") copySelection();
    else if (n == "selCut") cutSelection();
    else if (n == "selPaste") pasteCells();
    else if (n == "selFlipH") flipSelection(true);
    else if (n == "selFlipV") flipSelection(false);
    else if (n == "selDelete") deleteSelection();
    else if (n == "btnBack") back();
    else if (n == "btnDialogYes") answer(0);
    else if (n == "btnDialogNo") answer(1);
    else if (n == "btnDialogCancel") answer(2);
}

void EditorScreen::shortcuts() {
    using engine::Input;
    using engine::KeyCode;
    EditorSession& s = EditorSession::get();
    if (modalOpen()) return;  // the dialog's own buttons answer the keys
    const bool ctrl = Input::getKey(KeyCode::Ctrl);
    const bool shift = Input::getKey(KeyCode::Shift);
    if (ctrl) {
        // Copy and paste depend on the state: C takes the selection if there is one, otherwise the
        // whole level. V pastes cells only with the Select tool chosen and a filled clip; in other
        // cases it pastes a level.
        if (Input::getKeyDown(KeyCode::Z)) shift ? redo() : undo();
        else if (Input::getKeyDown(KeyCode::Y)) redo();
        else if (Input::getKeyDown(KeyCode::S)) shift ? saveAs() : save();
        else if (Input::getKeyDown(KeyCode::O)) showOpenList();
        else if (Input::getKeyDown(KeyCode::N)) newLevel();
        else if (Input::getKeyDown(KeyCode::A)) selectAll();
        else if (Input::getKeyDown(KeyCode::C)) selection_ ? copySelection() : copyLevel();
        else if (Input::getKeyDown(KeyCode::X)) cutSelection();
        else if (Input::getKeyDown(KeyCode::V))
            s.tool == EditorSession::Tool::Select && !s.clip.empty() ? pasteCells() : pasteLevel();
        // Leaves even when no key matched. Otherwise Ctrl+S would save and then also choose the
        // Select tool through the plain S below.
        return;
    }
    if (Input::getKeyDown(KeyCode::B)) selectTool(EditorSession::Tool::Brush);
    if (Input::getKeyDown(KeyCode::R)) selectTool(EditorSession::Tool::Rectangle);
    if (Input::getKeyDown(KeyCode::G)) selectTool(EditorSession::Tool::Fill);
    if (Input::getKeyDown(KeyCode::I)) selectTool(EditorSession::Tool::Eyedropper);
    if (Input::getKeyDown(KeyCode::E)) selectTool(EditorSession::Tool::Erase);
    if (Input::getKeyDown(KeyCode::S)) selectTool(EditorSession::Tool::Select);
    if (Input::getKeyDown(KeyCode::F)) fitView();
    if (Input::getKeyDown(KeyCode::L)) {
        engine::GameObject* p = solutionPanel.get();
        // Toggles the panel. If the panel reference is empty the argument is true, the same as for
        // a closed panel.
        showSolution(!(p && p->activeSelf()));
    }
    if (Input::getKeyDown(KeyCode::M)) flipSelection(!shift);
    if (Input::getKeyDown(KeyCode::H)) {
        s.showHints = !s.showHints;
        refresh();
    }
    if (Input::getKeyDown(KeyCode::Delete)) {
        if (selection_) {
            deleteSelection();
        } else {
            // Without a selection Delete works on the cursor's cell, so the cursor is made visible
            // to show where the edit took place.
            cursorShown_ = true;
            changed(s.model.erase(s.cursor.x, s.cursor.y));
        }
    }
    // Digit d chooses entry d - 1, so 3 takes pieces_[2]. The cast relies on the digit key codes
    // following one another from Alpha0. A digit beyond the end of the palette does nothing.
    for (int d = 1; d <= 9; ++d)
        if (Input::getKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + d)) &&
            static_cast<size_t>(d) <= pieces_.size())
            selectPiece(pieces_[static_cast<size_t>(d - 1)]);
    if (EditorGrid* g = grid.get()) {
        // The keys zoom about the middle of the grid's rectangle. The factors 1.25 and 0.8
        // multiply to 1, so one step in and one step out cancel.
        const engine::ScreenRect v = g->placement().rect;
        const glm::vec2 centre(v.x + v.w * 0.5f, v.y + v.h * 0.5f);
        if (Input::getKeyDown(KeyCode::KeypadPlus)) g->zoomAbout(centre, 1.25f);
        if (Input::getKeyDown(KeyCode::KeypadMinus)) g->zoomAbout(centre, 0.8f);
    }
    if (Input::getKeyDown(KeyCode::T)) testPlay(0);
}

void EditorScreen::updateTooltip() {
    engine::UiModule* ui = engine::UiModule::get();
    if (!ui) return;
    engine::GameObject* over = nullptr;
    // A visible keyboard focus has precedence, and the mouse position is tried when it gives no
    // object.
    if (ui->focus().visible()) over = ui->focus().focused();
    if (!over)
        if (engine::Selectable* c = engine::UiModule::controlFor(ui->raycast(engine::Input::mousePosition())))
            over = &c->gameObject();
    if (!over) {
        setText(tooltip, "");
        return;
    }
    const std::string n = over->name();
    std::string line;
    if (n.rfind("piece", 0) == 0) {
        const size_t i = static_cast<size_t>(std::atoi(n.c_str() + 5));
        if (i < pieces_.size()) {
            line = fill(tr(pieceKey(pieces_[i])), std::string(1, pieces_[i]));
            // Indexes 0 to 8 have the digit keys 1 to 9, the same limit as in rebuildPalette().
            if (i < 9) line += " (" + std::to_string(i + 1) + ")";
        }
    } else {
        // A control that is not in the table leaves the line empty, which clears the tooltip of
        // the one before.
        for (const Tip& t : kTips)
            if (n == t.button) {
                line = tr(t.key);
                if (*t.shortcut) line += " (" + std::string(t.shortcut) + ")";
            }
    }
    setText(tooltip, line);
}

void EditorScreen::takeDroppedFiles() {
    // A level dropped on the editor comes in as a paste does (undoable); a pack is taken in for
    // level select, where its levels are proven.
    for (const std::string& file : engine::Application::takeDroppedFiles()) {
        std::error_code ec;
        // A folder goes to the pack import even if its name ends in the level extension.
        if (std::filesystem::path(file).extension() == UserLevels::kExtension && !std::filesystem::is_directory(file, ec)) {
            auto doc = EditorDocument::load(file);
            if (!doc) {
                showMessage(doc.error(), true);
                // One unreadable level does not stop the other files of the same drop.
                continue;
            }
            EditResult r = EditorSession::get().model.replace(*doc);
            EditorSession::get().view.fitted = false;
            // The dropped level may bring other legend pieces, so the buttons are rebuilt before
            // changed() calls refresh() to mark the chosen one.
            rebuildPalette();
            changed(r);
            showMessage(fill(tr("edDropped"), std::filesystem::path(file).filename().string()));
        } else {
            std::string said;
            const bool ok = PackImports::get().import(file, said);
            showMessage(ok ? said + " " + tr("edPackForLevelSelect") : said, !ok);
        }
    }
}

void EditorScreen::update() {
    if (!bound_) return;
    EditorSession& s = EditorSession::get();
    takeDroppedFiles();
    // Keys come before pollProof(): an edit made by a key cancels the old proof first, so the poll
    // in this frame cannot report a result for the level as it was.
    shortcuts();
    pollProof();
    updateTooltip();
    // The level's own name comes first, then the file name without folder and extension, then the
    // text for an untitled level.
    std::string name = !s.levelName.empty() ? s.levelName
                       : s.file.empty()        ? tr("edUntitled")
                                               : std::filesystem::path(s.file).stem().string();
    // The top bar has room for a short name: a long one ends in "...".
    constexpr size_t kShownLetters = 13;
    // Counts letters, not bytes: UTF-8 continuation bytes, whose top bits are 10, are skipped, so
    // the cut falls at the start of a letter and never inside one. The count is compared before it
    // is raised, so the cut lands on the 14th letter: 13 letters are shown whole, and 14 become
    // the first 13 and the dots.
    size_t letters = 0, cut = name.size();
    for (size_t i = 0; i < name.size(); ++i)
        if ((static_cast<unsigned char>(name[i]) & 0xC0) != 0x80 && letters++ == kShownLetters) {
            cut = i;
            break;
        }
    if (cut < name.size()) name = name.substr(0, cut) + "...";
    // Added after the cut, so the mark for unsaved changes stays visible behind a long name.
    if (s.model.dirty()) name += " *";
    setText(title, name);
}

}  // namespace game
