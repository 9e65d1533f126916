// Rasterises the game's SVG icon into the PNG sizes a desktop's icon theme wants:
//   render_icons ICON.svg OUT_DIR 16 32 48 ...  ->  OUT_DIR/<n>x<n>/apps/shamble.png
// Built and run by the build, so the PNGs always match the SVG and none is kept in git.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s ICON.svg OUT_DIR SIZE...\n", argv[0]);
        return 2;
    }
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 1 || size > 4096) {
            std::fprintf(stderr, "render_icons: bad size '%s'\n", argv[i]);
            return 2;
        }
        SDL_RWops* rw = SDL_RWFromFile(argv[1], "rb");
        if (!rw) {
            std::fprintf(stderr, "render_icons: cannot open %s: %s\n", argv[1], SDL_GetError());
            return 1;
        }
        SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, size, size);
        SDL_RWclose(rw);
        if (!s) {
            std::fprintf(stderr, "render_icons: cannot rasterise %s: %s\n", argv[1], IMG_GetError());
            return 1;
        }
        const std::string n = std::to_string(size);
        const std::filesystem::path dir = std::filesystem::path(argv[2]) / (n + "x" + n) / "apps";
        std::filesystem::create_directories(dir);
        const std::string out = (dir / "shamble.png").string();
        if (IMG_SavePNG(s, out.c_str()) != 0) {
            std::fprintf(stderr, "render_icons: cannot write %s: %s\n", out.c_str(), IMG_GetError());
            SDL_FreeSurface(s);
            return 1;
        }
        SDL_FreeSurface(s);
    }
    return 0;
}
