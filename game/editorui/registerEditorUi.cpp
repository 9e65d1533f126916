/*
 * Registers the editor's interface components with the type registry and adds a "packs" section to
 * the run report. The section is a callback that reads the pack library when it is called, so it
 * gives the proof results as they stand then, not as they stood at registration.
 */
#include "engine/core/context.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/runtime/run_report.hpp"
#include "game/editorui/EditorGrid.hpp"
#include "game/editorui/EditorGridFocus.hpp"
#include "game/editorui/EditorPlay.hpp"
#include "game/editorui/EditorScreen.hpp"
#include "game/editorui/EditorTextField.hpp"
#include "game/editorui/LevelPacksPanel.hpp"
#include "game/editorui/MyLevels.hpp"
#include "game/editorui/PackImports.hpp"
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
    r.add<LevelPacksPanel>();
    // The run report's "packs": every pack taken in and what each level's proof found, so a
    // headless `--import` run shows the proofs it waited for.
    engine::report::addSection("packs", [] {
        // Made an array explicitly: a default json value is null, and a run without packs should
        // report an empty list.
        nlohmann::json out = nlohmann::json::array();
        // PackImports is fetched from the running engine's context, so it can't be asked while
        // none is bound.
        if (!engine::CoreContext::bound()) return out;
        for (const PackLibrary::Pack& p : PackImports::get().library().list()) {
            nlohmann::json levels = nlohmann::json::array();
            for (const PackLibrary::Level& l : p.levels) {
                // Whatever is neither proven nor refused is reported as "waiting".
                const char* proof = l.proof == PackLibrary::Level::Proof::Proven      ? "proven"
                                    : l.proof == PackLibrary::Level::Proof::NotProven ? "not proven"
                                                                                       : "waiting";
                levels.push_back({{"file", l.file}, {"title", l.title}, {"proof", proof}, {"why", l.why},
                                  {"score", l.score}, {"stars", l.stars}});
            }
            out.push_back({{"name", p.name}, {"title", p.title}, {"author", p.author}, {"levels", std::move(levels)}});
        }
        return out;
    });
}

}  // namespace game
