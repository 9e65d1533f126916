// The PNG reader: any bytes as a sprite file, loaded, made into a texture and drawn.
#include "engine/app/engine.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite.hpp"
#include "fuzz/fuzz_world.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::world();
    fuzz::putAsset("sprites/__fuzz.png", data, size);
    engine::Sprite::clearCache();
    auto sprite = engine::Sprite::load("sprites/__fuzz.png");
    if (sprite && sprite->ok())
        if (engine::Renderer* r = engine::Renderer::get()) sprite->texture(r->sdl(), 64.0f, 36.0f);
    return 0;
}
