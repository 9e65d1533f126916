// The level editor's paste: any bytes as the clipboard's text, pasted into a freshly opened
// editor by its Paste button, then a frame run and drawn (messages and the new grid are laid
// out). The editor is closed again after each input, so no input sees another's level.
#include <cstdio>

#include "engine/app/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/platform/application.hpp"
#include "fuzz/fuzz_world.hpp"
#include "game/editorui/EditorScreen.hpp"
#include "game/editorui/EditorSession.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool folders = [] {
        // No proofs in child processes and no files in the player's folders.
        fuzz::world();
        game::EditorSession& s = game::EditorSession::get();
        s.levelsFolder = fuzz::privateFolder("levels");
        s.recoveryFolder = fuzz::privateFolder("recovery");
        s.proofProgram = fuzz::privateFolder("no-prover");
        return true;
    }();
    (void)folders;
    engine::Engine& e = fuzz::world();
    game::EditorSession::forget();
    if (auto loaded = e.scenes().loadSceneNow("Editor"); !loaded) {
        std::fprintf(stderr, "the editor does not load: %s\n", loaded.error().c_str());
        __builtin_trap();
    }
    engine::GameObject* main = engine::GameObject::find("Main");
    game::EditorScreen* screen = main ? main->getComponent<game::EditorScreen>() : nullptr;
    if (!screen) __builtin_trap();
    engine::Application::setClipboardText(std::string(reinterpret_cast<const char*>(data), size));
    screen->pasteLevel();
    e.frame(1.0 / 60.0);
    e.drawFrame();
    if (!e.scenes().loadSceneNow("__fuzzEmpty")) __builtin_trap();
    return 0;
}
