#include "engine/core/type_registry.hpp"
#include "game/editorui/EditorGrid.hpp"
#include "game/editorui/EditorGridFocus.hpp"
#include "game/editorui/EditorPlay.hpp"
#include "game/editorui/EditorScreen.hpp"
#include "game/editorui/EditorTextField.hpp"
#include "game/editorui/MyLevels.hpp"
#include "game/register.hpp"

namespace game {

void registerEditorUiTypes() {
    auto& r = engine::TypeRegistry::instance();
    r.add<EditorScreen>();
    r.add<EditorGrid, engine::Graphic>();
    r.add<EditorGridFocus, engine::Selectable>();
    r.add<EditorTextField, engine::Selectable>();
    r.add<EditorPlayHud>();
    r.add<MyLevels>();
}

}  // namespace game
