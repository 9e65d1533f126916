// EditorScreen's file half: save, save as, new, open, copy and paste, the way back, and the
// questions that come before anything throws unsaved work away (and the crash copy's offer).
#include "engine/app/engine.hpp"
#include "engine/platform/application.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_module.hpp"
#include "game/audio/GameManager.hpp"
#include "game/editorui/EditorScreen.hpp"
#include "game/editorui/EditorUiText.hpp"

namespace game {

using editorui::childrenOf;
using editorui::fill;
using editorui::setText;
using editorui::tr;

// New, open and quit pass one gate: with unsaved changes ask() parks the wish in pending_ and
// shows the dialog, and answer() later saves or discards and hands it to proceed(), which does the
// work; a level without changes goes to proceed() directly. The session's levelName and file
// decide where a save goes: the name first, the file when there is no name, and save as when both
// are empty. Pasting stays outside the gate because it is an edit of the current level and can be
// undone.
std::string EditorScreen::freshName() const {
    EditorSession& s = EditorSession::get();
    // The document's own name is taken only when it is valid and no saved level has it yet, so
    // save as does not write over an existing level.
    if (!s.doc().name.empty() && UserLevels::validName(s.doc().name) && !s.userLevels().exists(s.doc().name))
        return s.doc().name;
    // Counts up to the first free number: with 1 and 2 taken the result carries 3.
    for (int n = 1;; ++n) {
        std::string name = fill(tr("edDefaultName"), std::to_string(n));
        // The default comes from the language's text, which may not make a valid level name; the
        // plain fallback keeps the same number.
        if (!UserLevels::validName(name)) name = "my-level-" + std::to_string(n);
        if (!s.userLevels().exists(name)) return name;
    }
}

bool EditorScreen::saveTo() {
    EditorSession& s = EditorSession::get();
    const engine::Result<void> saved =
        !s.levelName.empty() ? s.userLevels().save(s.levelName, s.doc()) : s.doc().save(s.file);
    // A failure returns before markSaved(), so the level still counts as unsaved. answer() relies
    // on that to stop.
    if (!saved) {
        showMessage(saved.error(), true);
        return false;
    }
    s.model.markSaved();
    showMessage(fill(tr("edSaved"), s.levelName.empty() ? s.file : s.levelName));
    return true;
}

void EditorScreen::save() {
    EditorSession& s = EditorSession::get();
    if (s.levelName.empty() && s.file.empty()) {
        saveAs();
        return;
    }
    (void)saveTo();  // it says what went wrong itself
}

void EditorScreen::saveAs() {
    EditorSession& s = EditorSession::get();
    const std::string name = freshName();
    const auto found = s.userLevels().pathFor(name);
    // A name without a path ends here, before the session's name and file are touched.
    if (!found) {
        showMessage(found.error(), true);
        return;
    }
    const std::string& path = *found;
    // saveTo() reads its target from the session, so the new one is set before the call. If the
    // save fails the old pair returns, and the next save goes to the former place.
    const std::string oldName = s.levelName, oldFile = s.file;
    s.levelName = name;
    s.file = path;
    if (!saveTo()) {
        s.levelName = oldName;
        s.file = oldFile;
    }
}

void EditorScreen::newLevel() {
    if (EditorSession::get().model.dirty()) ask(Pending::New, tr("edSaveFirst"), tr("edSaveYes"), tr("edDiscard"), true);
    else proceed(Pending::New);
}

void EditorScreen::openLevel(const std::string& name) {
    EditorSession& s = EditorSession::get();
    // The list closes before a question can open: back() looks at the list first and would close
    // it instead of answering the dialog.
    if (engine::GameObject* p = openPanel.get()) p->setActive(false);
    if (s.model.dirty()) {
        pendingName_ = name;
        ask(Pending::Open, tr("edSaveFirst"), tr("edSaveYes"), tr("edDiscard"), true);
        return;
    }
    // proceed() takes the name from pendingName_, not from an argument, so it is set on the direct
    // path as well as before the question.
    pendingName_ = name;
    proceed(Pending::Open);
}

void EditorScreen::copyLevel() {
    engine::Application::setClipboardText(EditorSession::get().doc().toText());
    showMessage(tr("edCopied"));
}

void EditorScreen::pasteLevel() {
    auto doc = EditorDocument::fromText(engine::Application::clipboardText());
    if (!doc) {
        showMessage(doc.error(), true);  // the level being edited stays as it is
        return;
    }
    // replace() and not reset(): the paste is an undoable edit. The session's name and file are
    // left alone, so the next save writes the pasted level where the old one was.
    EditResult r = EditorSession::get().model.replace(*doc);
    EditorSession::get().view.fitted = false;
    rebuildPalette();
    changed(r);
    // A refused paste must not be announced as done.
    if (r.refused.empty()) showMessage(tr("edPasted"));
}

void EditorScreen::back() {
    // Each call takes off one layer, in this order: list, question, info, solution, selection, and
    // only then the editor itself. With the solution panel open and cells selected, the third call
    // is the one that quits or asks.
    if (engine::GameObject* p = openPanel.get(); p && p->activeSelf()) {
        p->setActive(false);
        return;
    }
    if (engine::GameObject* d = dialog.get(); d && d->activeSelf()) {
        // Going back declines the recovery offer; for the other questions it is cancel, which
        // drops the pending action and keeps the level.
        answer(pending_ == Pending::Recover ? 1 : 2);
        return;
    }
    if (engine::GameObject* i = infoPanel.get(); i && i->activeSelf()) {
        closeInfo();
        return;
    }
    if (engine::GameObject* l = solutionPanel.get(); l && l->activeSelf()) {
        showSolution(false);
        return;
    }
    if (selection_) {
        clearSelection();
        return;
    }
    if (EditorSession::get().model.dirty())
        ask(Pending::Quit, tr("edSaveFirst"), tr("edSaveYes"), tr("edDiscard"), true);
    else
        proceed(Pending::Quit);
}

// ---------------------------------------------------------------------------- dialogs

bool EditorScreen::modalOpen() const {
    const engine::GameObject* d = dialog.get();
    const engine::GameObject* p = openPanel.get();
    const engine::GameObject* i = infoPanel.get();
    // The solution panel is not counted, so the editor is not treated as blocked while it is open.
    return (d && d->activeSelf()) || (p && p->activeSelf()) || (i && i->activeSelf());
}

void EditorScreen::ask(Pending what, const std::string& question, const std::string& yes, const std::string& no,
                       bool cancel) {
    // There is room for one waiting action; asking again replaces it.
    pending_ = what;
    setText(dialogText, question);
    setText(dialogYes, yes);
    setText(dialogNo, no);
    if (engine::GameObject* c = dialogCancel.get()) c->setActive(cancel);
    if (engine::GameObject* d = dialog.get()) d->setActive(true);
    // The focus goes to yes so the keyboard can answer. The button is found by its path in the
    // scene; if it is moved or renamed there, the dialog opens without this focus.
    if (engine::UiModule* ui = engine::UiModule::get())
        if (engine::GameObject* yesButton = engine::GameObject::find("UICanvas/dialog/panel/btnDialogYes"))
            ui->focus().focus(yesButton);
}

void EditorScreen::answer(int choice) {
    const Pending what = pending_;
    // The action is taken out of pending_ before it runs, so a question asked later starts from a
    // clean state.
    pending_ = Pending::None;
    if (engine::GameObject* d = dialog.get()) d->setActive(false);
    EditorSession& s = EditorSession::get();
    if (what == Pending::Recover) {
        if (choice == 0) {
            if (auto restored = s.recovery().restore()) {
                s.model.reset(restored->document, false);  // unsaved until the player saves it
                s.file = restored->source;
                // The recovered copy knows only its source path. If a saved level has that path
                // its name is taken over; otherwise the name stays empty and saves go to the file.
                s.levelName.clear();
                for (const UserLevels::Entry& e : s.userLevels().list())
                    if (e.path == s.file) s.levelName = e.name;
                documentReplaced(tr("edRecovered"));
            } else {
                showMessage(restored.error(), true);
            }
        } else {
            // No and cancel end the same way here: the offer is dropped and the level in the
            // editor stays.
            s.recovery().cleanClose();
        }
        return;
    }
    if (choice == 2 || what == Pending::None) return;
    if (choice == 0) {
        if (s.levelName.empty() && s.file.empty()) saveAs();
        else (void)saveTo();
        // saveAs() returns nothing, so success is read from the model, which a good save has
        // marked as saved.
        if (s.model.dirty()) return;  // the save failed: nothing is thrown away
    }
    proceed(what);
}

// A document that replaces the whole level (new, opened, recovered): the view fits it again,
// the palette takes its legend, and its proof starts.
void EditorScreen::documentReplaced(const std::string& message) {
    EditorSession::get().view.fitted = false;
    rebuildPalette();
    refresh();
    startProof();
    showMessage(message);
}

// It does not ask about unsaved changes: the callers must have settled that before.
void EditorScreen::proceed(Pending what) {
    EditorSession& s = EditorSession::get();
    switch (what) {
        case Pending::New:
            s.model.reset(EditorDocument::blank(20, 12));
            // With name and file both empty, the first save of the new level goes through
            // saveAs().
            s.file.clear();
            s.levelName.clear();
            // The old cursor could lie outside a smaller level.
            s.cursor = {0, 0};
            s.recovery().cleanClose();
            documentReplaced(tr("edNewLevel"));
            break;
        case Pending::Open: {
            auto doc = s.userLevels().load(pendingName_);
            // The load comes before any reset, so when it fails the current level stays, with its
            // name and file, even if the player chose to discard it.
            if (!doc) {
                showMessage(doc.error(), true);
                break;
            }
            s.model.reset(*doc);
            s.levelName = pendingName_;
            s.file = s.userLevels().pathFor(pendingName_).value_or("");
            s.cursor = {0, 0};
            s.recovery().cleanClose();
            documentReplaced(fill(tr("edOpened"), pendingName_));
            break;
        }
        case Pending::Quit:
            // The proof runs in the background, so it is stopped before the scene goes.
            s.proof.cancel();
            s.recovery().cleanClose();
            // These flags sit in the session and not in this component, so unloading the scene
            // would not clear them.
            s.started = false;
            s.useLastTaps = false;
            s.forbidLastTaps = false;
            GameManager::getInstance()->playSfx("click");
            engine::Engine::instance().scenes().loadScene("MainMenu");
            break;
        default: break;
    }
}

void EditorScreen::showOpenList() {
    engine::GameObject* panel = openPanel.get();
    engine::GameObject* list = openList.get();
    engine::GameObject* tmpl = openButton.get();
    if (!panel || !list || !tmpl) return;
    // The template is a child of the same list and has to survive the clearing, or no further
    // button could be made.
    for (engine::Transform* child : childrenOf(*list))
        if (&child->gameObject() != tmpl) engine::GameObject::destroy(&child->gameObject());
    openNames_.clear();
    for (const UserLevels::Entry& e : EditorSession::get().userLevels().list()) {
        // With 15 saved levels the first 12 in the order of list() are shown.
        if (openNames_.size() >= kOpenListSize) break;
        engine::GameObject* b = engine::GameObject::instantiate(*tmpl, &list->transform());
        // The number is the entry's index in openNames_, taken before the name is added:
        // "openLevel0" stands for openNames_[0].
        b->setName("openLevel" + std::to_string(openNames_.size()));
        // The template is inactive, so its copy has to be switched on.
        b->setActive(true);
        if (auto* t = b->getComponentInChildren<engine::Text>(true)) t->setText(e.name);
        openNames_.push_back(e.name);
    }
    if (engine::Text* t = openEmpty.get()) t->setEnabled(openNames_.empty());
    panel->setActive(true);
}

}  // namespace game
