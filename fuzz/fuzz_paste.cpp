// The level editor's paste: any bytes as the clipboard's text, pasted into the editor's level
// by its Paste button, then a frame run and drawn (messages and the new grid are laid out).
#include <cstdlib>

#include "engine/app/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/platform/application.hpp"
#include "fuzz/fuzz_world.hpp"
#include "game/editorui/EditorScreen.hpp"
#include "game/editorui/EditorSession.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static game::EditorScreen* screen = [] {
        // No proofs in child processes and no files in the player's folders.
        game::EditorSession::levelsFolder = fuzz::privateFolder("levels");
        game::EditorSession::recoveryFolder = fuzz::privateFolder("recovery");
        game::EditorSession::proofProgram = fuzz::privateFolder("no-prover");
        fuzz::world().scenes().loadSceneNow("Editor");
        // The editor goes before the session it uses is destroyed at exit.
        std::atexit([] { fuzz::world().scenes().loadSceneNow("__fuzzEmpty"); });
        engine::GameObject* main = engine::GameObject::find("Main");
        return main ? main->getComponent<game::EditorScreen>() : nullptr;
    }();
    if (!screen) __builtin_trap();
    engine::Application::setClipboardText(std::string(reinterpret_cast<const char*>(data), size));
    screen->pasteLevel();
    fuzz::world().frame(1.0 / 60.0);
    fuzz::world().drawFrame();
    return 0;
}
