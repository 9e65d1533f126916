// Registration and installation of the audio module.
#include "engine/app/engine.hpp"
#include "engine/app/registration.hpp"
#include "engine/audio/audio_module.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/runtime/run_report.hpp"

namespace engine {

void registerAudioTypes() { TypeRegistry::instance().add<AudioSource>(); }

void installAudioModule(Engine& e) {
    e.addModule(AudioModule::create(e.config().headless));
    // The lambda holds no module pointer: it asks for the current one each time it runs, so with
    // no audio module the section is an empty array.
    report::addSection("sounds", [] {
        AudioModule* m = AudioModule::current();
        return m ? m->timeline() : nlohmann::json::array();
    });
}

}  // namespace engine
