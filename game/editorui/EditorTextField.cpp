/*
 * Turns typed text, pastes and key presses into a one-line value and draws it in a label. One
 * reference per engine names the field being typed in; a click or the visible keyboard focus sets
 * it, and a field clears it when disabled. Each frame the update settles that reference first,
 * then edits the value, then redraws. Text is handled as UTF-8, so counting and deleting go by
 * whole code points, not bytes.
 */
#include "game/editorui/EditorTextField.hpp"

#include "engine/core/clock.hpp"
#include "engine/core/context.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/application.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_module.hpp"

namespace game {

namespace {
const engine::Color kValue{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color kPlaceholder{1.0f, 1.0f, 1.0f, 0.45f};

// In UTF-8 the bytes after a letter's first have the form 10xxxxxx, so masking with 0xC0 leaves
// 0x80.
bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Counts the bytes that start a letter: "é" is the two bytes C3 A9 and counts as one.
int letters(const std::string& s) {
    int n = 0;
    for (char c : s) n += continuation(c) ? 0 : 1;
    return n;
}

// The field typed in: one at a time, per engine.
struct ActiveField {
    engine::Ref<EditorTextField> field;
};
engine::Ref<EditorTextField>& active() { return engine::CoreContext::running<ActiveField>().field; }
}  // namespace

void EditorTextField::describe(engine::TypeBuilder<EditorTextField>& t) {
    t.field("label", &EditorTextField::label);
    t.field("value", &EditorTextField::value);
    t.field("placeholder", &EditorTextField::placeholder);
    t.field("maxLetters", &EditorTextField::maxLetters);
}

void EditorTextField::click() {
    active() = engine::Ref<EditorTextField>(this);
    if (engine::UiModule* ui = engine::UiModule::get()) ui->focus().focus(&gameObject());
}

bool EditorTextField::editing() const { return active().get() == this && isActiveAndEnabled(); }

bool EditorTextField::anyEditing() {
    EditorTextField* f = active().get();
    return f && f->isActiveAndEnabled();
}

void EditorTextField::onDisable() {
    // Another field may have taken over already; its reference must stay.
    if (active().get() == this) active() = {};
    engine::Selectable::onDisable();
}

void EditorTextField::setValue(std::string text) {
    value = std::move(text);
    show();
}

void EditorTextField::add(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        size_t n = 1;
        while (i + n < text.size() && continuation(text[i + n])) ++n;
        const char c = text[i];
        // One line: line breaks and other control characters are left out.
        if (n > 1 || static_cast<unsigned char>(c) >= 0x20) {
            // Checked before each letter, so a long paste is cut at the limit and not inside a
            // letter. setValue() does not apply this limit.
            if (letters(value) >= maxLetters) break;
            value += text.substr(i, n);
        }
        i += n;
    }
}

void EditorTextField::update() {
    // Keyboard focus moving onto the field (Tab, arrows, a pad) makes it the one typed in.
    if (engine::UiModule* ui = engine::UiModule::get())
        if (ui->focus().visible() && ui->focus().focused() == &gameObject()) active() = engine::Ref<EditorTextField>(this);
    if (editing()) {
        using engine::Input;
        using engine::KeyCode;
        // With Ctrl held the typed text is not taken, so a shortcut's letter cannot land in the
        // value.
        if (Input::getKey(KeyCode::Ctrl)) {
            if (Input::getKeyDown(KeyCode::V)) {
                std::string clip = engine::Application::clipboardText();
                add(clip.substr(0, clip.find_first_of("\r\n")));
            }
        } else {
            add(Input::typedText());
        }
        if (Input::getKeyDown(KeyCode::Delete) && !value.empty()) {
            size_t end = value.size() - 1;
            while (end > 0 && continuation(value[end])) --end;
            // Erases from the last letter's first byte to the end, so both bytes of a final "é" go
            // together.
            value.erase(end);
        }
    }
    // Runs for idle fields too, so a field that is no longer typed in drops its caret.
    show();
}

void EditorTextField::show() {
    engine::Text* t = label.get();
    if (!t) return;
    std::string want;
    engine::Color colour = kValue;
    if (editing()) {
        // A caret that blinks twice a second.
        const bool on = static_cast<long long>(engine::Time::unscaledTime() * 2.0) % 2 == 0;
        want = value + (on ? "|" : " ");
    } else if (value.empty()) {
        want = placeholder;
        colour = kPlaceholder;
    } else {
        want = value;
    }
    if (t->text != want) t->setText(want);
    t->color = colour;
}

}  // namespace game
