// EditorScreen's panels: the solution as a list (each tap with its time and its window, moved
// by 0.05 s or removed, the proof starting again after each change), the proof badge, and the
// level's info (title, author, the instruction and hint lines, and the cheap inputs it lets
// win or must not let win), applied as one undo step by OK.
#include <algorithm>
#include <cstdio>

#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_module.hpp"
#include "game/editorui/EditorScreen.hpp"
#include "game/editorui/EditorTextField.hpp"
#include "game/editorui/EditorUiText.hpp"

namespace game {

using editorui::childrenOf;
using editorui::fill;
using editorui::kChosen;
using editorui::setText;
using editorui::tr;

namespace {

using nlohmann::json;

// Both panels draw themselves from data by cloning template rows, and each row's name carries its
// index, which panelClick() reads back when a button in it is pressed. Solution edits go straight
// to the model. The info panel works on a draft instead: its text fields, infoMayWin_ and
// infoMustNotWin_ are filled by openInfo(), changed by clicks, and written to the document only by
// applyInfo(), so closing the panel is enough to cancel. Edits of both kinds report through
// changed().
constexpr double kTapStep = 0.05;
// More taps than this are not listed, only counted in the "more" line.
constexpr size_t kRowsShown = 6;
const engine::Color kBadgeGood{0.78f, 0.96f, 0.42f, 1.0f};
const engine::Color kBadgeBad{1.0f, 0.66f, 0.45f, 1.0f};

// Three decimals are always written, so 1.25 reads "1.250 s".
std::string secondsText(double t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f s", t);
    return buf;
}

// A null root, a path that is not there and an object without a Text all give nullptr, so callers
// test the result and a scene may lack a label.
engine::Text* textAt(engine::GameObject* root, const std::string& path) {
    engine::Transform* t = root ? root->transform().find(path) : nullptr;
    return t ? t->gameObject().getComponent<engine::Text>() : nullptr;
}

EditorTextField* fieldAt(engine::GameObject* root, const std::string& path) {
    engine::Transform* t = root ? root->transform().find(path) : nullptr;
    return t ? t->gameObject().getComponent<EditorTextField>() : nullptr;
}

// A line as the field shows it: a plain string as it is, a language key as "{key}" is not
// editable here (the game's own levels), so it shows the key's line in this language.
std::string lineText(const json& line) {
    if (line.is_string()) return line.get<std::string>();
    if (line.is_object() && line.contains("key") && line["key"].is_string()) return tr(line["key"].get<std::string>());
    // Null and other shapes read as an empty line; applyInfo() has to tell null apart for that
    // reason.
    return {};
}

// A row's index from its name ("solRow3", "own2").
size_t indexOf(const std::string& name, const char* prefix) {
    // The caller must have checked the prefix, as its length is skipped unseen: "solRow3" with
    // "solRow" skips six characters and gives 3.
    return static_cast<size_t>(std::atoi(name.c_str() + std::char_traits<char>::length(prefix)));
}

}  // namespace

// ---------------------------------------------------------------------------- badge

void EditorScreen::showBadge(const std::string& text, bool good) {
    // The proof's findings are written to run on in a report line ("the solution does not
    // win: ..."); on their own in the badge they start as a sentence does.
    std::string shown = text;
    // Only a plain a to z is raised, "the" to "The"; a text that starts with a digit or an
    // accented letter stays as it is.
    if (!shown.empty() && shown[0] >= 'a' && shown[0] <= 'z') shown[0] = static_cast<char>(shown[0] - 'a' + 'A');
    setText(badge, shown);
    if (engine::Text* t = badge.get()) t->color = good ? kBadgeGood : kBadgeBad;
}

// ---------------------------------------------------------------------------- solution list

std::string EditorScreen::windowText(size_t index) const {
    // The last finished proof of this very document measured them; while a new one runs, or
    // after a change, the old figures would mislead, so none are shown.
    const EditorSession& s = EditorSession::get();
    if (s.proof.state() != ProofJob::State::Done) return {};
    const std::vector<ActionWindow>& windows = s.proof.report().windows;
    // The count and the line's own text must both match the proof's report. A tap moved since then
    // has another text, so its old window is no longer shown.
    if (index >= windows.size() || windows.size() != s.doc().solution.size() || windows[index].line != s.doc().solution[index])
        return {};
    const ActionWindow& w = windows[index];
    if (!w.timed()) return tr("edWindowAny");
    // The times at which the tap (the taps after it moving with it) still wins; a side that
    // still won as far as the proof looked is open.
    const auto tap = solutionTap(s.doc().solution[index]);
    // early and late are distances from the tap's time, so the time is needed to turn them into
    // moments; a line that does not read as a tap counts from 0.
    const double at = tap ? tap->first : 0.0;
    auto time = [](double t) {
        char buf[16];
        // A window may reach back before the start: a tap at 0.10 with 0.30 to spare shows 0.00,
        // not -0.20.
        std::snprintf(buf, sizeof buf, "%.2f", std::max(0.0, t));
        return std::string(buf);
    };
    // A tap at 1.20 with early 0.15 and late 0.30 shows 1.05 and 1.50. An open side shows a word
    // in place of its figure.
    return fill(tr("edWindow"), w.earlyOpen ? tr("edWindowStart") : time(at - w.early),
                w.lateOpen ? tr("edWindowLater") : time(at + w.late));
}

void EditorScreen::showSolution(bool on) {
    // The panel is switched on first, because refreshSolution() returns at once while it is
    // hidden.
    if (engine::GameObject* p = solutionPanel.get()) p->setActive(on);
    if (on) refreshSolution();
}

void EditorScreen::refreshSolution() {
    engine::GameObject* panel = solutionPanel.get();
    // A hidden panel is not kept up to date; showSolution() catches up when it opens.
    if (!panel || !panel->activeSelf()) return;
    engine::Transform* list = panel->transform().find("list");
    engine::Transform* tmpl = list ? list->find("solutionRow") : nullptr;
    if (!list || !tmpl) return;
    // The template lives in the same list as its copies and must be spared for the next round.
    for (engine::Transform* child : childrenOf(list->gameObject()))
        if (child != tmpl) engine::GameObject::destroy(&child->gameObject());
    EditorSession& s = EditorSession::get();
    const std::vector<std::string>& lines = s.doc().solution;
    for (size_t i = 0; i < lines.size() && i < kRowsShown; ++i) {
        engine::GameObject* row = engine::GameObject::instantiate(tmpl->gameObject(), list);
        row->setName("solRow" + std::to_string(i));
        row->setActive(true);
        // A line that cannot be read as a tap is still listed, with its raw text, so it can be
        // seen and removed.
        const auto tap = solutionTap(lines[i]);
        // Players count from one, row names from zero: "solRow0" is labelled "1.".
        std::string label = std::to_string(i + 1) + ".  ";
        label += tap ? secondsText(tap->first) + "   " + tapTargetWords(s.doc(), tap->second) : lines[i];
        if (engine::Text* t = textAt(row, "label")) t->setText(label);
        if (engine::Text* t = textAt(row, "window")) t->setText(windowText(i));
    }
    setText(engine::Ref<engine::Text>(textAt(panel, "heading")), fill(tr("edSolutionHeading"), std::to_string(lines.size())));
    if (engine::Text* t = textAt(panel, "empty")) t->setEnabled(lines.empty());
    // Nine taps leave three for this line; with six or fewer the text is emptied, which also
    // clears an earlier count.
    setText(engine::Ref<engine::Text>(textAt(panel, "more")),
            lines.size() > kRowsShown ? fill(tr("edSolutionMore"), std::to_string(lines.size() - kRowsShown)) : "");
}

void EditorScreen::shiftTap(size_t index, double seconds) {
    EditorSession& s = EditorSession::get();
    // The edit runs inside the model's apply(), like the other document edits, so undo covers it.
    // A negative number of seconds moves the tap earlier.
    changed(s.model.apply([&](EditorDocument& d) { return shiftSolutionLine(d, index, seconds); }));
    // The rows are rebuilt after the change, since a moved tap needs its new time and its measured
    // window may no longer apply.
    refreshSolution();
}

void EditorScreen::removeTap(size_t index) {
    EditorSession& s = EditorSession::get();
    changed(s.model.apply([&](EditorDocument& d) { return removeSolutionLine(d, index); }));
    // Removing a tap changes the index of those after it, so the rows must be renamed before the
    // next press.
    refreshSolution();
}

// ---------------------------------------------------------------------------- level info

void EditorScreen::openInfo() {
    engine::GameObject* panel = infoPanel.get();
    if (!panel) return;
    const EditorDocument& d = EditorSession::get().doc();
    panel->setActive(true);
    auto set = [&](const char* path, const std::string& value) {
        if (EditorTextField* f = fieldAt(panel, path)) f->setValue(value);
    };
    set("panel/pageLevel/fieldTitle", d.title);
    set("panel/pageLevel/fieldAuthor", d.author);
    set("panel/pageLevel/fieldInstruction", lineText(d.instruction));
    set("panel/pageLevel/fieldHint", lineText(d.hint));
    // Clicks work on these copies; the document keeps its own lists until OK.
    infoMayWin_ = d.mayWin;
    infoMustNotWin_ = d.mustNotWin;
    std::string why;
    // The panel has one reason field for the whole list, so the last entry with a text wins:
    // reasons "a" and "b" show "b". applyInfo() writes the field back to each object entry.
    for (const auto& a : d.mayWin)
        if (a.is_object() && a.contains("why") && a["why"].is_string()) why = a["why"].get<std::string>();
    set("panel/pageInputs/fieldWhy", why);
    // The panel opens on the level page, whichever page was showing last time.
    infoPage(false);
    // Typing goes to the title first.
    if (EditorTextField* first = fieldAt(panel, "panel/pageLevel/fieldTitle")) first->click();
}

void EditorScreen::infoPage(bool inputs) {
    engine::GameObject* panel = infoPanel.get();
    if (!panel) return;
    if (engine::Transform* p = panel->transform().find("panel/pageLevel")) p->gameObject().setActive(!inputs);
    if (engine::Transform* p = panel->transform().find("panel/pageInputs")) p->gameObject().setActive(inputs);
    for (auto [name, on] : {std::pair<const char*, bool>{"panel/infoTabLevel", !inputs}, {"panel/infoTabInputs", inputs}})
        if (engine::Transform* b = panel->transform().find(name))
            if (auto* img = b->gameObject().getComponent<engine::Image>()) img->color = on ? kChosen : engine::Color(1.0f);
    // The inputs page is built when it is shown, from the draft, so choices made before switching
    // tabs are still there.
    if (inputs) refreshInfoInputs();
}

void EditorScreen::refreshInfoInputs() {
    engine::GameObject* panel = infoPanel.get();
    engine::Transform* box = panel ? panel->transform().find("panel/pageInputs/probes") : nullptr;
    engine::Transform* tmpl = box ? box->find("probeButton") : nullptr;
    engine::Transform* own = panel ? panel->transform().find("panel/pageInputs/own") : nullptr;
    engine::Transform* ownTmpl = own ? own->find("ownInput") : nullptr;
    // Each template is looked up through its parent, so these two tests cover a missing panel, box
    // and own as well.
    if (!tmpl || !ownTmpl) return;
    for (engine::Transform* child : childrenOf(box->gameObject()))
        if (child != tmpl) engine::GameObject::destroy(&child->gameObject());
    // The names are kept because a press reports only a button's number, which panelClick() looks
    // up here.
    probes_ = LevelFile::probeNames();
    for (size_t i = 0; i < probes_.size(); ++i) {
        engine::GameObject* b = engine::GameObject::instantiate(tmpl->gameObject(), box);
        b->setName("probe" + std::to_string(i));
        b->setActive(true);
        if (engine::Text* t = textAt(b, "label")) t->setText(probes_[i]);
        // The type is tested first because value() throws on an entry that is not an object.
        const bool allowed = std::any_of(infoMayWin_.begin(), infoMayWin_.end(), [&](const json& a) {
            return a.is_object() && a.value("probe", "") == probes_[i];
        });
        if (auto* img = b->getComponent<engine::Image>()) img->color = allowed ? kChosen : engine::Color(1.0f);
    }
    for (engine::Transform* child : childrenOf(own->gameObject()))
        if (child != ownTmpl) engine::GameObject::destroy(&child->gameObject());
    size_t shown = 0;
    // At most three rows fit. With five entries the first three are shown, and removing one brings
    // the fourth up at the next refresh.
    for (size_t i = 0; i < infoMustNotWin_.size() && shown < 3; ++i) {
        const json& p = infoMustNotWin_[i];
        engine::GameObject* row = engine::GameObject::instantiate(ownTmpl->gameObject(), own);
        row->setName("own" + std::to_string(i));
        row->setActive(true);
        // An entry is either a plain string, shown as it is, or an object, shown by its reason or
        // "?" when it has none.
        std::string label = p.is_string() ? p.get<std::string>() : p.value("why", std::string("?"));
        // An object with its own list of taps also shows how many there are, so two entries with
        // the same reason can be told apart.
        if (p.is_object() && p.contains("input") && p["input"].is_array())
            label += "  (" + fill(tr("edInfoTaps"), std::to_string(p["input"].size())) + ")";
        if (engine::Text* t = textAt(row, "label")) t->setText(label);
        ++shown;
    }
    if (engine::Text* t = textAt(panel, "panel/pageInputs/ownEmpty")) t->setEnabled(infoMustNotWin_.empty());
}

void EditorScreen::applyInfo() {
    engine::GameObject* panel = infoPanel.get();
    if (!panel) return;
    auto get = [&](const char* path) {
        EditorTextField* f = fieldAt(panel, path);
        // A field missing from the scene reads as empty text.
        return f ? f->value : std::string();
    };
    const std::string title = get("panel/pageLevel/fieldTitle"), author = get("panel/pageLevel/fieldAuthor");
    const std::string instruction = get("panel/pageLevel/fieldInstruction"), hint = get("panel/pageLevel/fieldHint");
    std::string why = get("panel/pageInputs/fieldWhy");
    json mayWin = infoMayWin_;
    // Allowed inputs need a reason: an empty field gets the language's default. With nothing
    // allowed no text is needed.
    if (!mayWin.empty() && why.empty()) why = tr("edInfoWhyDefault");
    // The one reason goes to each object entry and replaces the empty one a newly chosen probe
    // starts with.
    for (auto& a : mayWin)
        if (a.is_object()) a["why"] = why;
    const json mustNotWin = infoMustNotWin_;
    EditorSession& s = EditorSession::get();
    // A line shown as its language's text stays the key it was, unless the maker changed it.
    auto line = [](const json& was, const std::string& text) -> json {
        // A key shown as its text and left alone stays a key; an edited line becomes a plain
        // string and an emptied one null. Null is excluded here because it reads as empty too, and
        // the next line then gives null again.
        if (lineText(was) == text && !was.is_null()) return was;
        return text.empty() ? json() : json(text);
    };
    // The six fields are set in one apply() so that a single undo takes back the whole OK.
    const EditResult r = s.model.apply([&](EditorDocument& d) {
        EditorDocument before = d;
        d.title = title;
        d.author = author;
        d.instruction = line(d.instruction, instruction);
        d.hint = line(d.hint, hint);
        d.mayWin = mayWin;
        d.mustNotWin = mustNotWin;
        EditResult out;
        // Comparing with the copy made above means that OK without any edit reports no change and
        // shows no message.
        out.changed = !(d == before);
        return out;
    });
    closeInfo();
    changed(r);
    if (r.changed) showMessage(tr("edInfoSet"));
}

void EditorScreen::closeInfo() {
    // The draft lists are left as they are; openInfo() overwrites them before they are used again.
    if (engine::GameObject* p = infoPanel.get()) p->setActive(false);
}

// True means the name belongs to a panel, even when nothing could be done, so the caller need not
// look further.
bool EditorScreen::panelClick(const std::string& n, engine::GameObject& g) {
    auto rowOf = [&](const char* prefix) -> std::optional<size_t> {
        engine::Transform* parent = g.transform().parent();
        // The buttons have the same names in each row, so the index comes from the parent:
        // "solLater" inside "solRow2" acts on tap 2, counted from zero.
        if (!parent || parent->gameObject().name().rfind(prefix, 0) != 0) return std::nullopt;
        return indexOf(parent->gameObject().name(), prefix);
    };
    if (n == "btnSolution") {
        engine::GameObject* p = solutionPanel.get();
        showSolution(!(p && p->activeSelf()));
    } else if (n == "btnSolutionClose") {
        showSolution(false);
    } else if (n == "solEarlier" || n == "solLater" || n == "solRemove") {
        auto i = rowOf("solRow");
        if (!i) return true;
        // One press moves the tap by 0.05 s; the sign gives the direction.
        if (n == "solRemove") removeTap(*i);
        else shiftTap(*i, n == "solLater" ? kTapStep : -kTapStep);
    } else if (n == "btnInfo") {
        openInfo();
    } else if (n == "btnInfoOk") {
        applyInfo();
    } else if (n == "btnInfoCancel") {
        closeInfo();
    } else if (n == "infoTabLevel" || n == "infoTabInputs") {
        infoPage(n == "infoTabInputs");
    } else if (n.rfind("probe", 0) == 0) {
        const size_t i = indexOf(n, "probe");
        // The number comes from a name, so it is checked before it indexes probes_.
        if (i >= probes_.size()) return true;
        // A press toggles: an entry for this probe is taken out, otherwise one is added with an
        // empty reason that applyInfo() fills in.
        auto it = std::find_if(infoMayWin_.begin(), infoMayWin_.end(),
                               [&](const json& a) { return a.is_object() && a.value("probe", "") == probes_[i]; });
        if (it != infoMayWin_.end()) infoMayWin_.erase(it);
        else infoMayWin_.push_back({{"probe", probes_[i]}, {"why", ""}});
        refreshInfoInputs();
    } else if (n == "ownRemove") {
        auto i = rowOf("own");
        // The row's number is the index in the full draft list, so it can be erased directly; the
        // refresh afterwards numbers the remaining rows anew.
        if (i && *i < infoMustNotWin_.size()) infoMustNotWin_.erase(infoMustNotWin_.begin() + static_cast<std::ptrdiff_t>(*i));
        refreshInfoInputs();
    } else {
        // The name is not one of the panels', so the caller goes on looking for its meaning.
        return false;
    }
    return true;
}

}  // namespace game
