#pragma once
// EditorTextField: a one-line text box of the editor's panels. A tap (or the keyboard focus
// landing on it) makes it the field being typed in; it then takes the text typed each frame,
// Backspace (the Delete key) removes the last letter, Ctrl+V pastes the clipboard's first line.
// Its label shows the value with a caret while it is being typed in, else the value or, when
// empty, the placeholder in a dimmer colour. The panel reads `value` when it applies.
#include <string>

#include "engine/core/ref.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {
class Text;
}

namespace game {

class EditorTextField : public engine::Selectable {
public:
    static constexpr const char* kTypeName = "EditorTextField";
    static void describe(engine::TypeBuilder<EditorTextField>& t);

    engine::Ref<engine::Text> label;
    std::string value;
    std::string placeholder;
    int maxLetters = 120;  // letters (code points), not bytes

    void click() override;
    void update() override;
    void onDisable() override;

    void setValue(std::string text);
    // Whether this field is the one being typed in.
    bool editing() const;
    // The field being typed in, if any: the panels keep their shortcuts off while there is one.
    static bool anyEditing();

private:
    void show();
    void add(const std::string& text);
    std::string shown_;
};

}  // namespace game
