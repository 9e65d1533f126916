#pragma once
// EditorGridFocus: the grid as a keyboard and gamepad focus stop (on the object of the
// EditorGrid, which it leaves the pointer to). While focused it keeps the arrows, moving the
// editor's cursor cell, and Return/Space (A on a pad), which apply the tool at the cursor; an
// arrow pressed at the grid's edge moves the focus on to the buttons beside it, so a pad
// reaches the palette and the tools without Tab.
#include <glm/glm.hpp>

#include "engine/core/ref.hpp"
#include "engine/ui/selectable.hpp"

namespace game {

class EditorScreen;

class EditorGridFocus : public engine::Selectable {
public:
    static constexpr const char* kTypeName = "EditorGridFocus";
    static void describe(engine::TypeBuilder<EditorGridFocus>& t);

    engine::Ref<EditorScreen> screen;

    void click() override {}  // pointer presses are the grid's own gestures
    bool keepsNavigation(glm::vec2 dir) const override;
    void update() override;

private:
    bool focused() const;
};

}  // namespace game
