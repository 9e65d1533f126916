#include "engine/render/raster_cache.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include <unistd.h>

#include "engine/platform/browser.hpp"
#include "engine/render/image_library.hpp"

namespace engine::raster_cache {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[8] = {'S', 'H', 'R', 'A', 'S', 'T', '2', '\0'};

struct Header {
    char magic[8];
    std::uint64_t svgLength;
    std::uint64_t svgHash;
    std::uint32_t wantW, wantH;    // the size asked for
    std::uint32_t w, h;            // the surface kept, ARGB8888
    std::uint32_t rasteriser;      // SDL_image's version
    std::int32_t opaque[4];        // x, y, w, h of the part with no transparency
};

std::uint64_t fnv1a(const std::vector<unsigned char>& bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char b : bytes) {
        h ^= b;
        h *= 1099511628211ull;
    }
    return h;
}

std::uint32_t rasteriserVersion() {
    const SDL_version v = img::builtVersion();
    return static_cast<std::uint32_t>(SDL_VERSIONNUM(v.major, v.minor, v.patch));
}

// The process's, not an engine's: the folder is the user's cache, shared by every run on
// the machine, so engines one after another in a process share it as runs do.
std::optional<std::string>& chosen() {
    static std::optional<std::string> dir;
    return dir;
}

std::string defaultFolder() {
    if (browser::inBrowser()) return {};
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/')
        return std::string(xdg) + "/shamble/rasters";
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return std::string(home) + "/.cache/shamble/rasters";
    return {};
}

Header keyFor(const std::vector<unsigned char>& svg, int w, int h) {
    Header k{};
    std::memcpy(k.magic, kMagic, sizeof kMagic);
    k.svgLength = svg.size();
    k.svgHash = fnv1a(svg);
    k.wantW = static_cast<std::uint32_t>(w);
    k.wantH = static_cast<std::uint32_t>(h);
    k.rasteriser = rasteriserVersion();
    return k;
}

std::string fileFor(const std::string& dir, const Header& k) {
    char name[96];
    std::snprintf(name, sizeof name, "/%016llx-%llu-%ux%u.raster", static_cast<unsigned long long>(k.svgHash),
                  static_cast<unsigned long long>(k.svgLength), k.wantW, k.wantH);
    return dir + name;
}

// Removes the oldest files until the folder holds at most kMaxBytes.
void trim(const std::string& dir) {
    std::error_code ec;
    std::vector<std::pair<fs::file_time_type, fs::path>> files;
    std::uintmax_t total = 0;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        if (!e.is_regular_file(ec) || e.path().extension() != ".raster") continue;
        total += e.file_size(ec);
        files.emplace_back(e.last_write_time(ec), e.path());
    }
    if (total <= kMaxBytes) return;
    std::sort(files.begin(), files.end());
    for (const auto& [when, path] : files) {
        if (total <= kMaxBytes) break;
        const std::uintmax_t size = fs::file_size(path, ec);
        if (fs::remove(path, ec)) total -= std::min(total, size);
    }
}

}  // namespace

std::string folder() {
    if (!chosen()) chosen() = defaultFolder();
    return *chosen();
}

void setFolder(const std::string& dir) { chosen() = dir; }

std::optional<Cached> open(const std::vector<unsigned char>& svg, int w, int h) {
    const std::string dir = folder();
    if (dir.empty() || static_cast<long long>(w) * h < kMinPixels) return std::nullopt;
    const Header key = keyFor(svg, w, h);
    Cached c;
    c.in.open(fileFor(dir, key), std::ios::binary);
    if (!c.in) return std::nullopt;
    Header got{};
    if (!c.in.read(reinterpret_cast<char*>(&got), sizeof got)) return std::nullopt;
    if (std::memcmp(got.magic, key.magic, sizeof kMagic) != 0 || got.svgLength != key.svgLength ||
        got.svgHash != key.svgHash || got.wantW != key.wantW || got.wantH != key.wantH ||
        got.rasteriser != key.rasteriser || got.w == 0 || got.h == 0 || got.w > 16384 || got.h > 16384)
        return std::nullopt;
    c.w = static_cast<int>(got.w);
    c.h = static_cast<int>(got.h);
    const SDL_Rect whole{0, 0, c.w, c.h}, said{got.opaque[0], got.opaque[1], got.opaque[2], got.opaque[3]};
    if (!SDL_IntersectRect(&said, &whole, &c.opaque)) c.opaque = SDL_Rect{};
    return c;
}

bool readRows(Cached& c, void* pixels, int pitch) {
    const size_t rowBytes = static_cast<size_t>(c.w) * 4;
    if (static_cast<size_t>(pitch) == rowBytes) {
        if (!c.in.read(static_cast<char*>(pixels), static_cast<long>(rowBytes * static_cast<size_t>(c.h)))) return false;
        return c.in.peek() == std::ifstream::traits_type::eof();
    }
    for (int y = 0; y < c.h; ++y)
        if (!c.in.read(static_cast<char*>(pixels) + static_cast<size_t>(y) * pitch, static_cast<long>(rowBytes)))
            return false;
    return c.in.peek() == std::ifstream::traits_type::eof();  // longer than it says: not ours
}

SurfaceHandle load(const std::vector<unsigned char>& svg, int w, int h) {
    std::optional<Cached> c = open(svg, w, h);
    if (!c) return nullptr;
    SurfaceHandle s(SDL_CreateRGBSurfaceWithFormat(0, c->w, c->h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s || s->format->BytesPerPixel != 4 || !readRows(*c, s->pixels, s->pitch)) return nullptr;
    return s;
}

void store(const std::vector<unsigned char>& svg, int w, int h, SDL_Surface* given, const SDL_Rect& opaque) {
    const std::string dir = folder();
    if (dir.empty() || !given || static_cast<long long>(w) * h < kMinPixels) return;
    // Kept as the screen's words, so a load is a plain read. The rasteriser gives R, G, B, A
    // bytes: those are swapped while the file is made; other formats are converted.
    SurfaceHandle converted;
    const bool rgba = given->format->format == SDL_PIXELFORMAT_RGBA32;
    if (given->format->format != SDL_PIXELFORMAT_ARGB8888 && !rgba) {
        converted.reset(SDL_ConvertSurfaceFormat(given, SDL_PIXELFORMAT_ARGB8888, 0));
        if (!converted) return;
    }
    SDL_Surface* s = converted ? converted.get() : given;
    if (SDL_MUSTLOCK(s)) return;
    std::error_code ec;
    fs::create_directories(dir, ec);
    Header key = keyFor(svg, w, h);
    key.w = static_cast<std::uint32_t>(s->w);
    key.h = static_cast<std::uint32_t>(s->h);
    key.opaque[0] = opaque.x;
    key.opaque[1] = opaque.y;
    key.opaque[2] = opaque.w;
    key.opaque[3] = opaque.h;
    const std::string file = fileFor(dir, key);
    const std::string temp = file + ".part" + std::to_string(static_cast<long>(getpid()));
    {
        // The whole file in one buffer, written at once.
        const size_t rowBytes = static_cast<size_t>(s->w) * 4;
        std::vector<char> bytes(sizeof key + rowBytes * static_cast<size_t>(s->h));
        std::memcpy(bytes.data(), &key, sizeof key);
        for (int y = 0; y < s->h; ++y) {
            const char* from = static_cast<const char*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
            char* to = bytes.data() + sizeof key + static_cast<size_t>(y) * rowBytes;
            if (!rgba) {
                std::memcpy(to, from, rowBytes);
                continue;
            }
            for (size_t x = 0; x < rowBytes; x += 4) {  // R G B A bytes into B G R A
                to[x] = from[x + 2];
                to[x + 1] = from[x + 1];
                to[x + 2] = from[x];
                to[x + 3] = from[x + 3];
            }
        }
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return;
        out.write(bytes.data(), static_cast<long>(bytes.size()));
        out.close();
        if (!out) {
            fs::remove(temp, ec);
            return;
        }
    }
    fs::rename(temp, file, ec);
    if (ec) fs::remove(temp, ec);
    // Once a run: a cold start stores a few dozen rasters, and each walk reads the whole
    // folder. The folder may pass the bound by one run's rasters until the next run trims it.
    static bool trimmed = false;
    if (!trimmed) {
        trimmed = true;
        trim(dir);
    }
}

}  // namespace engine::raster_cache
