/*
 * Lets the keyboard drive the grid's cursor while this object has the focus. keepsNavigation
 * answers whether the grid keeps an arrow or lets the focus move on, and update asks it before it
 * moves the cursor, so the two agree at the grid's edge.
 */
#include "game/editorui/EditorGridFocus.hpp"

#include "engine/core/type_registry.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/ui_module.hpp"
#include "game/editorui/EditorScreen.hpp"
#include "game/editorui/EditorSession.hpp"

namespace game {

void EditorGridFocus::describe(engine::TypeBuilder<EditorGridFocus>& t) { t.field("screen", &EditorGridFocus::screen); }

bool EditorGridFocus::keepsNavigation(glm::vec2 dir) const {
    const EditorScreen* sc = screen.get();
    if (!sc || sc->modalOpen()) return false;
    if (dir == glm::vec2(0.0f)) return true;
    // Shift+arrow moves the selection, so the grid keeps it even at the edge.
    if (engine::Input::getKey(engine::KeyCode::Shift) && sc->hasSelection()) return true;
    const EditorSession& s = EditorSession::get();
    // Screen up is a row up the grid.
    const glm::ivec2 next = s.cursor + glm::ivec2(static_cast<int>(dir.x), -static_cast<int>(dir.y));
    // With the cursor in row 0, up gives row -1, so the answer is false and the cursor stays.
    return next.x >= 0 && next.y >= 0 && next.x < s.width() && next.y < s.height();
}

bool EditorGridFocus::focused() const {
    engine::UiModule* ui = engine::UiModule::get();
    return ui && ui->focus().visible() && ui->focus().focused() == &gameObject();
}

void EditorGridFocus::update() {
    EditorScreen* sc = screen.get();
    if (!sc || sc->modalOpen() || !focused()) return;
    using engine::Input;
    using engine::KeyCode;
    if (Input::getKey(KeyCode::Ctrl)) return;
    glm::ivec2 d(0);
    // If two arrows go down in one frame, the later test wins and the step is never diagonal.
    if (Input::getKeyDown(KeyCode::UpArrow)) d = {0, -1};
    if (Input::getKeyDown(KeyCode::DownArrow)) d = {0, 1};
    if (Input::getKeyDown(KeyCode::LeftArrow)) d = {-1, 0};
    if (Input::getKeyDown(KeyCode::RightArrow)) d = {1, 0};
    // Shift+arrows move the selected cells; the arrows alone move the cursor.
    if (d != glm::ivec2(0) && Input::getKey(KeyCode::Shift) && sc->hasSelection()) sc->nudgeSelection(d.x, d.y);
    else if (d != glm::ivec2(0) && keepsNavigation(glm::vec2(d.x, -d.y))) sc->moveCursor(d.x, d.y);
    if (Input::getKeyDown(KeyCode::Return) || Input::getKeyDown(KeyCode::Space)) sc->actAtCursor();
}

}  // namespace game
