/*
 * Lists the level packs, shows the levels of one of them, and starts a play of the level tapped.
 * Each frame takes in files handed over and polls the imports; while the panel is open, the rows
 * are gathered again at intervals and rebuilt only if their text changed. An empty pack_ means the
 * list of packs, otherwise it names the pack shown. Clicks find their target by row number in
 * arrays filled along with the rows, so the two must be rebuilt together.
 */
#include "game/editorui/LevelPacksPanel.hpp"

#include <algorithm>

#include "engine/app/command_line.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/context.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/platform/file_picker.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_module.hpp"
#include "game/audio/GameManager.hpp"
#include "game/editorui/EditorPlay.hpp"
#include "game/editorui/EditorUiText.hpp"
#include "game/editorui/PackImports.hpp"

namespace game {

using editorui::childrenOf;
using editorui::fill;
using editorui::setText;
using editorui::tr;

namespace {

// `--import FILE` is taken in by the first level select of the run only.
struct ImportDone {
    bool done = false;
};

// The list is redrawn at most this often while proofs go on.
constexpr double kRefreshEvery = 0.5;

// A row holds one line: about this many letters on the narrowest (upright) list. The row of a
// level that is not proven ends its reason early; the panel's message says it whole.
constexpr size_t kRowLetters = 56;

// At most n bytes of s, cut at a space and ending in "..." when cut.
std::string cutAtWord(const std::string& s, size_t n) {
    if (s.size() <= n) return s;
    size_t end = s.rfind(' ', n);
    // A space in the first half would waste too much of the room, so the cut then falls at n: with
    // n 24 and the last space at 5, up to 24 bytes stay.
    if (end == std::string::npos || end < n / 2) end = n;
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;  // whole letters only
    return s.substr(0, end) + "...";
}

std::string levelLine(size_t i, const PackLibrary::Level& l) {
    const std::string head = std::to_string(i + 1) + ". " + l.title + "  ";
    switch (l.proof) {
        case PackLibrary::Level::Proof::Proven:
            return head + fill(tr("packProven"), std::to_string(l.score), std::to_string(l.stars));
        case PackLibrary::Level::Proof::NotProven: {
            const std::string state = fill(tr("packNotProven"), "");
            // What the line has left for the reason, at least 12 bytes: head 20 and state 12 leave
            // 24, while head 30 and state 20 get 12. The comparison adds instead of subtracting
            // because size_t would wrap below zero.
            const size_t room = kRowLetters > head.size() + state.size() + 12 ? kRowLetters - head.size() - state.size() : 12;
            return head + state + cutAtWord(l.why, room);
        }
        case PackLibrary::Level::Proof::Waiting: return head + tr("packProving");
    }
    return head;
}

}  // namespace

void LevelPacksPanel::describe(engine::TypeBuilder<LevelPacksPanel>& t) {
    t.field("panel", &LevelPacksPanel::panel);
    t.field("list", &LevelPacksPanel::list);
    t.field("entry", &LevelPacksPanel::entry);
    t.field("heading", &LevelPacksPanel::heading);
    t.field("message", &LevelPacksPanel::message);
    t.field("openFile", &LevelPacksPanel::openFile);
    t.field("backButton", &LevelPacksPanel::backButton);
    t.message("OnClick", &LevelPacksPanel::OnClick);
}

void LevelPacksPanel::start() {
    ImportDone& once = engine::CoreContext::running<ImportDone>();
    const std::string& file = engine::runOptions().importFile;
    if (!once.done && !file.empty()) {
        // Set before the import, so a file that fails is not tried again by a later panel.
        once.done = true;
        std::string said;
        PackImports::get().import(file, said);
        open();
        // Said after open(), whose refresh may put a text of its own into an empty message.
        say(said);
    }
}

void LevelPacksPanel::update() {
    PackImports& imports = PackImports::get();
    engine::filepicker::poll();
    const std::string handed = imports.importHandedFiles();
    if (!handed.empty()) {
        open();
        say(handed);
    }
    imports.poll();
    engine::GameObject* p = panel.get();
    if (p && p->activeSelf() && engine::Time::unscaledTime() >= nextRefresh_) refresh();
}

void LevelPacksPanel::open() {
    engine::GameObject* p = panel.get();
    if (!p) return;
    p->setActive(true);
    if (engine::GameObject* o = openFile.get()) o->setActive(engine::filepicker::available());
    showPacks();
}

void LevelPacksPanel::close() {
    if (engine::GameObject* p = panel.get()) p->setActive(false);
}

void LevelPacksPanel::showPacks() {
    pack_.clear();
    first_ = 0;
    // Forgetting the drawn text makes refresh() rebuild the rows even if they read the same.
    shown_.clear();
    refresh();
}

void LevelPacksPanel::showPack(const std::string& name) {
    pack_ = name;
    first_ = 0;
    shown_.clear();
    refresh();
}

void LevelPacksPanel::say(const std::string& text) { setText(message, text); }

// Gathers three parallel lists, the row texts, the names that clicks act on and the titles, then
// cuts one page out of them and draws it if it differs. Without a list or a template it stops
// early, having still set the next refresh time.
void LevelPacksPanel::refresh() {
    nextRefresh_ = engine::Time::unscaledTime() + kRefreshEvery;
    engine::GameObject* box = list.get();
    engine::GameObject* tmpl = entry.get();
    if (!box || !tmpl) return;
    PackImports& imports = PackImports::get();
    std::vector<std::string> rows, names, labels;
    std::string title = tr("packsHeading");
    if (pack_.empty()) {
        std::vector<std::string> problems;
        for (const PackLibrary::Pack& p : imports.library().list(&problems)) {
            std::string line = p.title + "  " + fill(tr("packSummary"), std::to_string(p.levels.size()), std::to_string(p.proven()));
            if (p.waiting() > 0) line += "  " + tr("packProving");
            rows.push_back(line);
            names.push_back(p.name);
            labels.push_back(p.title);
        }
        // Only an empty message is filled, so the result of an import or a click stays readable
        // through the repeated refreshes.
        if (!problems.empty() && message.get() && message.get()->text.empty()) say(problems.front());
    } else if (auto p = imports.library().find(pack_)) {
        title = p->title + (p->author.empty() ? "" : "  " + fill(tr("packBy"), p->author));
        std::string whyNot;  // the first level that is not proven, in full
        for (size_t i = 0; i < p->levels.size(); ++i) {
            const PackLibrary::Level& l = p->levels[i];
            rows.push_back(levelLine(i, l));
            names.push_back(l.path);
            labels.push_back(l.title);
            if (whyNot.empty() && l.proof == PackLibrary::Level::Proof::NotProven)
                whyNot = std::to_string(i + 1) + ". " + l.title + ": " + l.why;
        }
        if (!whyNot.empty() && message.get() && message.get()->text.empty()) say(whyNot);
    } else {
        pack_.clear();
    }
    setText(heading, title);
    if (engine::GameObject* b = backButton.get()) b->setActive(!pack_.empty());
    // A page of rows; a row before and after it turns the page.
    first_ = std::min(first_, rows.empty() ? size_t(0) : rows.size() - 1);
    const bool before = first_ > 0;
    // The turning rows take their places from the page. If kRowsShown were 10, with 25 rows and
    // first_ 9, the row before leaves 9 places; the 16 remaining rows do not fit, so the row after
    // leaves 8. The page then holds indexes 9 to 16, with 8 rows still to come.
    size_t room = kRowsShown - (before ? 1 : 0);
    const bool after = rows.size() - first_ > room;
    if (after) --room;
    std::vector<std::string> page, pageNames, pageLabels;
    if (before) {
        page.push_back(fill(tr("packRowsBefore"), std::to_string(first_)));
        // "<" and ">" stand where a pack name or level path would and tell OnClick to turn the
        // page; their empty titles keep the lists in step.
        pageNames.push_back("<");
        pageLabels.emplace_back();
    }
    for (size_t i = first_; i < rows.size() && i < first_ + room; ++i) {
        page.push_back(rows[i]);
        pageNames.push_back(names[i]);
        pageLabels.push_back(labels[i]);
    }
    if (after) {
        page.push_back(fill(tr("packRowsAfter"), std::to_string(rows.size() - first_ - room)));
        pageNames.push_back(">");
        pageLabels.emplace_back();
    }
    rowsOnPage_ = room;
    std::string now = title;
    for (const std::string& r : page) now += "\n" + r;
    if (now == shown_) return;  // nothing new to draw
    shown_ = now;
    // Walks a copy of the child list, as rows are destroyed on the way; the template stays, since
    // the new rows are cloned from it.
    for (engine::Transform* child : childrenOf(*box))
        if (&child->gameObject() != tmpl) engine::GameObject::destroy(&child->gameObject());
    names_.clear();
    titles_.clear();
    engine::GameObject* first = nullptr;
    for (size_t i = 0; i < page.size(); ++i) {
        engine::GameObject* b = engine::GameObject::instantiate(*tmpl, &box->transform());
        b->setName("packRow" + std::to_string(i));
        b->setActive(true);
        if (auto* t = b->getComponentInChildren<engine::Text>(true)) t->setText(page[i]);
        if (!first) first = b;
        names_.push_back(pageNames[i]);
        titles_.push_back(pageLabels[i]);
    }
    if (rows.empty() && message.get() && message.get()->text.empty()) say(tr("packsEmpty"));
    // The rebuild may have destroyed the focused row, so a visible keyboard focus is put on the
    // first new one.
    if (engine::UiModule* ui = engine::UiModule::get())
        if (first && ui->focus().visible()) ui->focus().focus(first);
}

void LevelPacksPanel::OnClick(engine::GameObject* g) {
    if (!g) return;
    const std::string n = g->name();
    GameManager::getInstance()->playSfx("click");
    if (n == "btnPacks") {
        // Emptied before open(), so that refresh() can put a problem there.
        say("");
        open();
    } else if (n == "btnPacksClose") {
        close();
    } else if (n == "btnPacksBack") {
        say("");
        showPacks();
    } else if (n == "btnPackOpen") {
        if (!engine::filepicker::open(tr("packOpenTitle"), {".levelpack", ".level"})) say(tr("packNoPicker"));
    } else if (n.rfind("packRow", 0) == 0) {
        // The number follows the 7 letters of "packRow": "packRow12" gives 12, an index into
        // names_ and titles_.
        const size_t i = static_cast<size_t>(std::atoi(n.c_str() + 7));
        if (i >= names_.size()) return;
        if (names_[i] == "<" || names_[i] == ">") {
            // Going back stops at 0, as first_ is unsigned and would wrap.
            first_ = names_[i] == ">" ? first_ + rowsOnPage_ : first_ > rowsOnPage_ ? first_ - rowsOnPage_ : 0;
            shown_.clear();
            refresh();
            return;
        }
        // The entries of names_ are pack names in the list of packs and level paths inside a pack.
        if (pack_.empty()) {
            say("");
            showPack(names_[i]);
            return;
        }
        auto doc = EditorDocument::load(names_[i]);
        if (!doc) return say(doc.error());
        // The play shows the level's title (else its file's name), as the list does.
        if (auto started = startPlay(*doc, EditorSession::PlayMode::MyLevel, 0, titles_[i]); !started)
            say(started.error());
    }
}

}  // namespace game
