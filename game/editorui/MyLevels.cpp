/*
 * Lists the player's saved levels as rows on level select and plays or exports the one chosen.
 * open() rebuilds the rows and names_ together, so the number in a row's object name is its index
 * into names_, and OnClick reads that number back to find the level. Playing and exporting load
 * the level afresh by name, so one that no longer loads is refused only at that point. What stops
 * play() is shown in message, the outcome of an export in note.
 */
#include "game/editorui/MyLevels.hpp"

#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/text_safety.hpp"
#include <filesystem>

#include "engine/core/files.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/platform/browser.hpp"
#include "engine/platform/data_folder.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_module.hpp"
#include "game/audio/GameManager.hpp"
#include "game/common/Localization.hpp"
#include "game/editorui/EditorPlay.hpp"
#include "game/editorui/EditorSession.hpp"
#include "game/editor/LevelPack.hpp"
#include "game/editorui/EditorUiText.hpp"

namespace game {

using editorui::childrenOf;
using editorui::fill;

void MyLevels::describe(engine::TypeBuilder<MyLevels>& t) {
    t.field("panel", &MyLevels::panel);
    t.field("list", &MyLevels::list);
    t.field("entry", &MyLevels::entry);
    t.field("message", &MyLevels::message);
    t.field("note", &MyLevels::note);
    t.message("OnClick", &MyLevels::OnClick);
}

void MyLevels::open() {
    engine::GameObject* p = panel.get();
    engine::GameObject* box = list.get();
    engine::GameObject* tmpl = entry.get();
    if (!p || !box || !tmpl) return;
    // The template may sit inside the list it fills, so it is passed over here: the rows below are
    // copied from it.
    for (engine::Transform* child : childrenOf(*box))
        if (&child->gameObject() != tmpl) engine::GameObject::destroy(&child->gameObject());
    names_.clear();
    engine::GameObject* first = nullptr;
    for (const UserLevels::Entry& e : EditorSession::get().userLevels().list()) {
        if (names_.size() >= kMaxShown) break;
        engine::GameObject* b = engine::GameObject::instantiate(*tmpl, &box->transform());
        // Numbered before the push_back below, so the number equals the index the level gets: the
        // third row is "myLevel2" and names_[2].
        b->setName("myLevel" + std::to_string(names_.size()));
        b->setActive(true);
        if (auto* t = b->getComponentInChildren<engine::Text>(true)) t->setText(e.name);
        if (!first) first = b;
        names_.push_back(e.name);
    }
    // With rows to show, this also clears the message left by a level refused earlier.
    if (engine::Text* m = message.get()) m->setText(names_.empty() ? Localization::Get("myLevelsEmpty") : "");
    say("");
    p->setActive(true);
    if (engine::UiModule* ui = engine::UiModule::get())
        if (first) ui->focus().focus(first);
}

void MyLevels::close() {
    if (engine::GameObject* p = panel.get()) p->setActive(false);
}

void MyLevels::play(const std::string& name) {
    auto doc = EditorSession::get().userLevels().load(name);
    // A failed load is turned into a failed start, so both kinds of error reach the same log line
    // and message below.
    engine::Result<void> started = doc ? startPlay(*doc, EditorSession::PlayMode::MyLevel, 0, name) : engine::fail(doc.error());
    if (started) return;
    const std::string& error = started.error();
    engine::log::warning("my levels: " + error);
    if (engine::Text* m = message.get()) m->setText(engine::text::shortened(error, 240));
}

void MyLevels::exportLevels(const std::string& name) {
    UserLevels& levels = EditorSession::get().userLevels();
    std::string error, file;
    std::string text;
    if (!name.empty()) {
        auto doc = levels.load(name);
        if (!doc) return say(doc.error());
        file = name + UserLevels::kExtension;
        text = doc->toText();
    } else {
        LevelPack pack;
        pack.title = Localization::Get("myLevels");
        // Reads the whole folder list, not names_, so the pack can hold levels beyond the
        // kMaxShown rows of the panel. One level that fails to load ends the export before
        // anything is written. The pack takes the first author name that isn't empty.
        for (const UserLevels::Entry& e : levels.list()) {
            if (pack.levels.size() >= LevelPack::kMaxLevels) break;
            auto doc = levels.load(e.name);
            if (!doc) return say(doc.error());
            if (pack.author.empty()) pack.author = doc->author;
            // The document is moved into the pack, so its author has to be read before this line.
            pack.levels.push_back({e.name + UserLevels::kExtension, std::move(*doc)});
        }
        if (pack.levels.empty()) return say(Localization::Get("myLevelsEmpty"));
        file = std::string("my-levels") + LevelPack::kExtension;
        text = pack.toText();
    }
    std::string folder = EditorSession::get().exportsFolder;
    // The "exports" folder in the user data folder is used only when the session names no folder
    // of its own.
    if (folder.empty()) folder = (std::filesystem::path(engine::userDataFolder()) / "exports").string();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string path = (std::filesystem::path(folder) / file).string();
    // Needed in the browser too: the download is offered from the path written here.
    if (!engine::writeFileAtomically(path, text, error)) return say(error);
    // A page hands the file over as a download; the desktop keeps it where the message says.
    if (engine::browser::inBrowser()) {
        say(engine::browser::offerDownload(path, file) ? fill(Localization::Get("exportDownloaded"), file)
                                                       : Localization::Get("exportFailed"));
        return;
    }
    say(fill(Localization::Get("exportSaved"), path));
}

void MyLevels::say(const std::string& text) {
    if (engine::Text* m = note.get()) m->setText(text);
}

void MyLevels::OnClick(engine::GameObject* g) {
    if (!g) return;
    const std::string n = g->name();
    GameManager::getInstance()->playSfx("click");
    if (n == "btnMyLevels") {
        open();
    } else if (n == "btnMyLevelsClose") {
        close();
    } else if (n == "btnMyLevelsExport") {
        exportLevels({});
    } else if (n == "export") {
        engine::Transform* row = g->transform().parent();
        const std::string r = row ? row->gameObject().name() : std::string();
        // The export button has a fixed name, so its level is found through the parent row.
        // "myLevel" is 7 characters long, so "myLevel4" gives 4; a parent with another name gives
        // names_.size(), which the check below turns away.
        const size_t i = r.rfind("myLevel", 0) == 0 ? static_cast<size_t>(std::atoi(r.c_str() + 7)) : names_.size();
        if (i < names_.size()) exportLevels(names_[i]);
    } else if (n.rfind("myLevel", 0) == 0) {
        const size_t i = static_cast<size_t>(std::atoi(n.c_str() + 7));
        if (i < names_.size()) play(names_[i]);
    }
}

}  // namespace game
