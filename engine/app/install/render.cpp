// Registration and installation of the drawing module.
#include <memory>

#include "engine/app/engine.hpp"
#include "engine/app/registration.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/input/input_module.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/polygon_renderer.hpp"
#include "engine/render/render_module.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/world_renderer.hpp"

namespace engine {

void registerRenderTypes() {
    auto& reg = TypeRegistry::instance();
    reg.add<Camera>();
    reg.add<WorldRenderer>();
    // The three drawable types are described on WorldRenderer, added just before them; Camera
    // stands apart from that family.
    reg.add<SpriteRenderer, WorldRenderer>();
    reg.add<ParticleSystem, WorldRenderer>();
    reg.add<PolygonRenderer, WorldRenderer>();
}

void installRenderModule(Engine& e) {
    e.addModule(std::make_unique<RenderModule>(e.config()));
    // The toggle is connected only if the input module was installed earlier, as installModules
    // does; in the other order it would be skipped without a message.
    if (auto* input = e.module<InputModule>())
        input->setFullscreenToggle([] {
            // The renderer is looked up at each toggle, so a request made while there is none does
            // nothing.
            if (Renderer* r = Renderer::get()) r->toggleFullscreen();
        });
}

}  // namespace engine
