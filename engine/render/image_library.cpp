/*
 * Forwards image calls through a table of function pointers that api() supplies, taken from linked
 * symbols in the browser build and from a loaded library elsewhere. The loading wrappers and
 * SavePNG fetch the table on each call and turn a null one into their own failure value.
 */
#include "engine/render/image_library.hpp"

#include <SDL_image.h>

#ifndef __EMSCRIPTEN__
#include "engine/platform/loaded_library.hpp"
#endif

namespace engine::img {

namespace {

struct Api {
    decltype(&IMG_Init) Init = nullptr;
    decltype(&IMG_LoadSVG_RW) LoadSVG_RW = nullptr;
    decltype(&IMG_LoadSizedSVG_RW) LoadSizedSVG_RW = nullptr;
    decltype(&IMG_Load_RW) Load_RW = nullptr;
    decltype(&IMG_SavePNG) SavePNG = nullptr;
};

#ifdef __EMSCRIPTEN__
const Api* api() {
    static const Api linked = [] {
        IMG_Init(IMG_INIT_PNG);
        return Api{IMG_Init, IMG_LoadSVG_RW, IMG_LoadSizedSVG_RW, IMG_Load_RW, IMG_SavePNG};
    }();
    return &linked;
}
#else
bool bindAll(LoadedLibrary& lib, Api& api) {
    // The chain stops at the first name that fails to bind, so Init runs only once the whole table
    // is filled.
    const bool ok = lib.bind("IMG_Init", api.Init) && lib.bind("IMG_LoadSVG_RW", api.LoadSVG_RW) &&
                    lib.bind("IMG_LoadSizedSVG_RW", api.LoadSizedSVG_RW) && lib.bind("IMG_Load_RW", api.Load_RW) &&
                    lib.bind("IMG_SavePNG", api.SavePNG);
    if (ok) api.Init(IMG_INIT_PNG);
    return ok;
}

const Api* api() { return openOnce<Api>(SHAMBLE_IMAGE_LIBRARY, &bindAll); }
#endif

}  // namespace

SDL_Surface* LoadSVG_RW(SDL_RWops* src) {
    const Api* a = api();
    return a ? a->LoadSVG_RW(src) : nullptr;
}

SDL_Surface* LoadSizedSVG_RW(SDL_RWops* src, int width, int height) {
    const Api* a = api();
    return a ? a->LoadSizedSVG_RW(src, width, height) : nullptr;
}

SDL_Surface* Load_RW(SDL_RWops* src, int freeSrc) {
    const Api* a = api();
    if (a) return a->Load_RW(src, freeSrc);
    // With freeSrc set the caller has handed the stream over, so it must be closed here too, or a
    // failed library load would leak it.
    if (freeSrc && src) SDL_RWclose(src);
    return nullptr;
}

int SavePNG(SDL_Surface* surface, const char* file) {
    const Api* a = api();
    return a ? a->SavePNG(surface, file) : -1;
}

SDL_version builtVersion() {
    SDL_version v;
    SDL_IMAGE_VERSION(&v);
    return v;
}

}  // namespace engine::img
