#pragma once
// The font library, reached through these functions. On the desktop it is loaded at the first
// call, not linked: with the shaping and font libraries it brings (HarfBuzz, FreeType, GLib
// and theirs) it is a dozen libraries that undrawn runs never need. When it cannot be loaded,
// every call fails (null, -1 or 0; SDL_GetError() names the library). The browser build links it.
#include <SDL_ttf.h>

namespace engine::ttf {

int Init();
int WasInit();
void Quit();
TTF_Font* OpenFont(const char* file, int pointSize);
void CloseFont(TTF_Font* font);
void SetFontWrappedAlign(TTF_Font* font, int align);
SDL_Surface* RenderUTF8_Blended(TTF_Font* font, const char* text, SDL_Color fg);
SDL_Surface* RenderUTF8_Blended_Wrapped(TTF_Font* font, const char* text, SDL_Color fg, Uint32 wrapLength);

}  // namespace engine::ttf
