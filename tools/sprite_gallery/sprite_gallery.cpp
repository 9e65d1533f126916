// Sprite gallery: rasterises the game's SVG sprites through SDL_image (the same rasteriser the
// game uses) and writes PNG sheets to look at.
//   sprite_gallery sheet SPRITES_DIR OUT.png [SCALE] [MAXCELL]
//       every *.svg at SCALE (default 1) into a contact sheet; sprites larger than MAXCELL
//       pixels (default 300) are shrunk to fit their cell, and the label strip under each
//       cell is coloured by file size (green < 4 KB, yellow < 8 KB, red above).
//   sprite_gallery scene SPRITES_DIR OUT.png
//       a 1280x720 mock of a level (100 px per world unit) to judge the set together.
//   sprite_gallery bounds SPRITES_DIR
//       the opaque box of every sprite, one line each.
// There is no font here: the sheet lists names on stdout in cell order instead.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Svg {
    std::string path;
    int w = 0, h = 0;
    std::uintmax_t bytes = 0;
};

bool naturalSize(const std::string& path, int& w, int& h) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    SDL_Surface* s = IMG_LoadSVG_RW(rw);
    SDL_RWclose(rw);
    if (!s) return false;
    w = s->w;
    h = s->h;
    SDL_FreeSurface(s);
    return true;
}

SDL_Surface* render(const std::string& path, int w, int h) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, std::max(1, w), std::max(1, h));
    SDL_RWclose(rw);
    if (!s) return nullptr;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (c) SDL_SetSurfaceBlendMode(c, SDL_BLENDMODE_BLEND);
    return c;
}

SDL_Surface* canvas(int w, int h) {
    return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
}

void fill(SDL_Surface* dst, int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Rect rc{x, y, w, h};
    SDL_FillRect(dst, &rc, SDL_MapRGBA(dst->format, r, g, b, 255));
}

// Draws a sprite with its centre (cx, cy) in world units, y up, camera centred at (0,0)
// on a 1280x720 view, 100 px per unit. pivotY 0 puts the sprite's bottom at cy.
void place(SDL_Surface* dst, const std::string& dir, const std::string& name, float cx, float cy,
           float scale = 1.0f, float pivotY = 0.5f) {
    std::string path = dir + "/" + name;
    int w = 0, h = 0;
    if (!naturalSize(path, w, h)) {
        std::fprintf(stderr, "cannot read %s: %s\n", path.c_str(), IMG_GetError());
        return;
    }
    int pw = int(w * scale + 0.5f), ph = int(h * scale + 0.5f);
    SDL_Surface* s = render(path, pw, ph);
    if (!s) return;
    SDL_Rect rc{int(640 + cx * 100 - pw * 0.5f), int(360 - cy * 100 - ph * (1.0f - pivotY)), pw, ph};
    SDL_BlitSurface(s, nullptr, dst, &rc);
    SDL_FreeSurface(s);
}

int scene(const std::string& dir, const std::string& out) {
    SDL_Surface* dst = canvas(1280, 720);
    place(dst, dir, "backdrop.svg", 0, 0, 1280.0f / 1920.0f);
    place(dst, dir, "cloud_0.svg", -3.8f, 2.7f);
    place(dst, dir, "cloud_1.svg", 3.2f, 2.4f);
    place(dst, dir, "cloud_0.svg", 0.8f, 3.0f, 0.7f);
    for (int i = 0; i < 5; ++i) place(dst, dir, "block_solid.svg", -5.5f + i, -1.5f);
    place(dst, dir, "block_crumble.svg", -0.5f, -1.5f);
    place(dst, dir, "block_explosive.svg", 0.5f, -1.5f);
    place(dst, dir, "block_tough.svg", 1.5f, -1.5f);
    for (int i = 0; i < 3; ++i) place(dst, dir, "block_solid.svg", 2.5f + i, -1.5f);
    place(dst, dir, "block_crumble.svg", 3.5f, -0.5f);
    place(dst, dir, "block_solid.svg", 2.5f, -2.5f);
    place(dst, dir, "zombie_walk_0.svg", -4.6f, -1.0f, 1.0f, 0.0f);
    place(dst, dir, "zombie_walk_2.svg", -2.4f, -1.0f, 1.0f, 0.0f);
    place(dst, dir, "brain.svg", 4.6f, -1.0f, 1.0f, 0.0f);
    place(dst, dir, "spark.svg", 0.5f, -0.6f);
    place(dst, dir, "debris.svg", -0.9f, -0.4f);
    place(dst, dir, "finger.svg", 0.95f, -1.85f);
    // Interface bits at reference resolution: pause button top right, stars top left.
    place(dst, dir, "ui_button_round.svg", 5.6f, 2.9f, 0.8f);
    place(dst, dir, "icon_pause.svg", 5.6f, 2.9f, 0.8f);
    place(dst, dir, "icon_star.svg", -5.8f, 3.0f, 0.6f);
    place(dst, dir, "icon_star.svg", -5.2f, 3.0f, 0.6f);
    place(dst, dir, "star_empty.svg", -4.6f, 3.0f, 0.6f);
    int rc = IMG_SavePNG(dst, out.c_str());
    SDL_FreeSurface(dst);
    return rc == 0 ? 0 : 1;
}

// Prints the box of pixels with alpha >= 128 of each SVG rendered at its natural size, to
// check that feet touch the bottom edge, a tip sits in its corner and nothing is cut off.
int bounds(const std::string& dir) {
    std::vector<std::string> paths;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".svg") paths.push_back(e.path().string());
    std::sort(paths.begin(), paths.end());
    for (const auto& p : paths) {
        int w = 0, h = 0;
        if (!naturalSize(p, w, h)) continue;
        SDL_Surface* s = render(p, w, h);
        if (!s) continue;
        int x0 = w, y0 = h, x1 = -1, y1 = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Uint8* px = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
                if (px[3] < 128) continue;
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        std::printf("%-24s %4dx%-4d opaque x %d..%d y %d..%d\n", fs::path(p).filename().c_str(), w, h, x0, x1, y0, y1);
        SDL_FreeSurface(s);
    }
    return 0;
}

int sheet(const std::string& dir, const std::string& out, float scale, int maxCell) {
    std::vector<Svg> svgs;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".svg") svgs.push_back({e.path().string(), 0, 0, fs::file_size(e.path())});
    std::sort(svgs.begin(), svgs.end(), [](const Svg& a, const Svg& b) { return a.path < b.path; });
    int bad = 0;
    for (auto& s : svgs)
        if (!naturalSize(s.path, s.w, s.h)) {
            std::fprintf(stderr, "cannot read %s: %s\n", s.path.c_str(), IMG_GetError());
            ++bad;
        }
    const int cols = 8, pad = 8, strip = 6;
    int cell = int(maxCell);
    int rows = int(svgs.size() + cols - 1) / cols;
    SDL_Surface* dst = canvas(cols * (cell + pad) + pad, rows * (cell + pad + strip) + pad);
    fill(dst, 0, 0, dst->w, dst->h, 40, 40, 48);
    for (size_t i = 0; i < svgs.size(); ++i) {
        const Svg& s = svgs[i];
        int x0 = pad + int(i % cols) * (cell + pad), y0 = pad + int(i / cols) * (cell + pad + strip);
        // Checkerboard: light and dark squares show both edges of an outline.
        for (int cy = 0; cy < cell; cy += 16)
            for (int cx = 0; cx < cell; cx += 16) {
                bool odd = ((cx + cy) / 16) % 2;
                fill(dst, x0 + cx, y0 + cy, std::min(16, cell - cx), std::min(16, cell - cy), odd ? 150 : 110,
                     odd ? 150 : 110, odd ? 160 : 120);
            }
        std::uintmax_t kb = s.bytes / 1024;
        fill(dst, x0, y0 + cell, cell, strip, kb < 4 ? 60 : 220, kb < 8 ? 200 : 60, 60);
        std::printf("%2zu  %-24s %4dx%-4d %5ju B\n", i, fs::path(s.path).filename().c_str(), s.w, s.h, s.bytes);
        if (s.w <= 0) continue;
        float k = scale;
        if (s.w * k > cell || s.h * k > cell) k = std::min(float(cell) / s.w, float(cell) / s.h);
        int w = int(s.w * k + 0.5f), h = int(s.h * k + 0.5f);
        SDL_Surface* img = render(s.path, w, h);
        if (!img) continue;
        SDL_Rect rc{x0 + (cell - w) / 2, y0 + (cell - h) / 2, w, h};
        SDL_BlitSurface(img, nullptr, dst, &rc);
        SDL_FreeSurface(img);
    }
    int rc = IMG_SavePNG(dst, out.c_str());
    SDL_FreeSurface(dst);
    return (rc == 0 && bad == 0) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || (argc < 4 && std::string(argv[1]) != "bounds")) {
        std::fprintf(stderr, "usage: %s sheet|scene|bounds SPRITES_DIR OUT.png [SCALE] [MAXCELL]\n", argv[0]);
        return 2;
    }
    SDL_SetMainReady();
    if (IMG_Init(IMG_INIT_PNG) == 0) std::fprintf(stderr, "IMG_Init: %s\n", IMG_GetError());
    std::string mode = argv[1];
    int rc = 2;
    if (mode == "scene")
        rc = scene(argv[2], argv[3]);
    else if (mode == "bounds")
        rc = bounds(argv[2]);
    else if (mode == "sheet")
        rc = sheet(argv[2], argv[3], argc > 4 ? std::stof(argv[4]) : 1.0f, argc > 5 ? std::stoi(argv[5]) : 300);
    IMG_Quit();
    return rc;
}
