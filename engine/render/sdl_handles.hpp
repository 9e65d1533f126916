#pragma once
// Owning handles for SDL objects, so a surface, texture, renderer or window is freed on every
// path out of the code that made it, early returns and exceptions included. A texture that may
// still be named by the frame's recording is not freed here but through
// draw::destroyTexture (engine/render/frame_recording.hpp), which waits until it is unused.
#include <SDL.h>

#include <memory>

namespace engine {

struct SdlFree {
    void operator()(SDL_Surface* s) const noexcept { SDL_FreeSurface(s); }
    void operator()(SDL_Texture* t) const noexcept { SDL_DestroyTexture(t); }
    void operator()(SDL_Renderer* r) const noexcept { SDL_DestroyRenderer(r); }
    void operator()(SDL_Window* w) const noexcept { SDL_DestroyWindow(w); }
};

using SurfaceHandle = std::unique_ptr<SDL_Surface, SdlFree>;
using TextureHandle = std::unique_ptr<SDL_Texture, SdlFree>;
using RendererHandle = std::unique_ptr<SDL_Renderer, SdlFree>;
using WindowHandle = std::unique_ptr<SDL_Window, SdlFree>;

}  // namespace engine
