/*
 * Forwards each font call through a table of function pointers obtained from api(). Desktop builds
 * fill the table from a library opened at run time, while Emscripten builds fill it with the
 * linked functions. Each wrapper checks for a null table first and then returns a failure value or
 * does nothing.
 */
#include "engine/ui/font_library.hpp"

#ifndef __EMSCRIPTEN__
#include "engine/platform/loaded_library.hpp"
#endif

namespace engine::ttf {

namespace {

struct Api {
    // decltype only takes the type from the SDL_ttf header and never uses the function, so these
    // fields create no link dependency.
    decltype(&TTF_Init) Init = nullptr;
    decltype(&TTF_WasInit) WasInit = nullptr;
    decltype(&TTF_Quit) Quit = nullptr;
    decltype(&TTF_OpenFont) OpenFont = nullptr;
    decltype(&TTF_CloseFont) CloseFont = nullptr;
    decltype(&TTF_SetFontWrappedAlign) SetFontWrappedAlign = nullptr;
    decltype(&TTF_RenderUTF8_Blended) RenderUTF8_Blended = nullptr;
    decltype(&TTF_RenderUTF8_Blended_Wrapped) RenderUTF8_Blended_Wrapped = nullptr;
};

#ifdef __EMSCRIPTEN__
const Api* api() {
    // Filled by position, so the order must match the fields of Api; Init and WasInit share a
    // signature, and swapping them would still compile.
    static const Api linked{TTF_Init,      TTF_WasInit,         TTF_Quit, TTF_OpenFont, TTF_CloseFont, TTF_SetFontWrappedAlign,
                            TTF_RenderUTF8_Blended, TTF_RenderUTF8_Blended_Wrapped};
    return &linked;
}
#else
bool bindAll(LoadedLibrary& lib, Api& api) {
    // The chain stops at the first function that fails to bind and returns false, so true means
    // the whole table is filled.
    return lib.bind("TTF_Init", api.Init) && lib.bind("TTF_WasInit", api.WasInit) && lib.bind("TTF_Quit", api.Quit) &&
           lib.bind("TTF_OpenFont", api.OpenFont) && lib.bind("TTF_CloseFont", api.CloseFont) &&
           lib.bind("TTF_SetFontWrappedAlign", api.SetFontWrappedAlign) &&
           lib.bind("TTF_RenderUTF8_Blended", api.RenderUTF8_Blended) &&
           lib.bind("TTF_RenderUTF8_Blended_Wrapped", api.RenderUTF8_Blended_Wrapped);
}

const Api* api() { return openOnce<Api>(SHAMBLE_FONT_LIBRARY, &bindAll); }
#endif

}  // namespace

int Init() {
    const Api* a = api();
    // Nonzero, like a failed TTF_Init, so FontCache::get handles both cases with one check.
    return a ? a->Init() : -1;
}
int WasInit() {
    const Api* a = api();
    return a ? a->WasInit() : 0;
}
void Quit() {
    if (const Api* a = api()) a->Quit();
}
TTF_Font* OpenFont(const char* file, int pointSize) {
    const Api* a = api();
    return a ? a->OpenFont(file, pointSize) : nullptr;
}
void CloseFont(TTF_Font* font) {
    if (const Api* a = api()) a->CloseFont(font);
}
void SetFontWrappedAlign(TTF_Font* font, int align) {
    if (const Api* a = api()) a->SetFontWrappedAlign(font, align);
}
SDL_Surface* RenderUTF8_Blended(TTF_Font* font, const char* text, SDL_Color fg) {
    const Api* a = api();
    return a ? a->RenderUTF8_Blended(font, text, fg) : nullptr;
}
SDL_Surface* RenderUTF8_Blended_Wrapped(TTF_Font* font, const char* text, SDL_Color fg, Uint32 wrapLength) {
    const Api* a = api();
    return a ? a->RenderUTF8_Blended_Wrapped(font, text, fg, wrapLength) : nullptr;
}

}  // namespace engine::ttf
