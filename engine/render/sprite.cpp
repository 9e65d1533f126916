#include "engine/render/sprite.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <set>
#include <sstream>

#include "engine/core/asset_name.hpp"
#include "engine/core/context.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/core/result.hpp"
#include "engine/core/text_safety.hpp"
#include "engine/core/text_case.hpp"
#include "engine/render/frame_recording.hpp"
#include "engine/render/image_library.hpp"
#include "engine/render/picture.hpp"
#include "engine/render/picture_limits.hpp"
#include "engine/render/raster_cache.hpp"
#include "engine/runtime/runtime.hpp"

namespace engine {

namespace {

// SVG sizes kept per sprite; a zoom across many buckets rasterises again, which is rare.
constexpr size_t kMaxSvgSizes = 6;
// At most this many exact sizes are rasterised per sprite within kSettleFrames drawn frames;
// more means the size is animated, and buckets serve it.
constexpr size_t kExactPerSettle = 3;
constexpr long long kSettleFrames = 30;
constexpr int kMinBucket = 16;
constexpr int kMaxBucket = 4096;

using SpriteCache = std::map<std::string, std::shared_ptr<Sprite>>;

// Sprites by name and look, kept by the running engine: names are read from its assets
// folder, so an engine on other assets loads its own. Code that loads sprites with no
// engine running (asset checks, fuzzers: absolute paths) shares one cache for the process,
// never destroyed so sprites released by static objects at exit find it.
SpriteCache& cache() {
    if (CoreContext::bound()) return CoreContext::running<SpriteCache>();
    static auto* c = new SpriteCache();
    return *c;
}

// Lives until the process ends (never destroyed), so sprites released by other static
// objects at exit can still leave the registry.
std::set<const Sprite*>& liveSprites() {
    static auto* s = new std::set<const Sprite*>();
    return *s;
}

bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && toLowerAscii(s.substr(s.size() - suffix.size())) == suffix;
}

std::string resolve(const std::string& rel) {
    if (!rel.empty() && rel[0] == '/') return rel;  // code may name any file; data files may not
    if (!Runtime::exists()) return rel;
    return Runtime::isAssetName(rel) ? Runtime::get().assetPath(rel) : std::string();
}

bool readBytes(const std::string& file, std::vector<unsigned char>& out) {
    if (file.empty()) return false;
    const std::optional<std::string> text = readFile(file);
    if (!text) return false;
    out.assign(text->begin(), text->end());
    return true;
}

// A length attribute of the root <svg> element in plain user units ("90" or "90px").
std::optional<float> svgLength(const std::string& tag, const char* name) {
    const std::string key = std::string(" ") + name + "=";
    size_t at = tag.find(key);
    if (at == std::string::npos) return std::nullopt;
    at += key.size();
    if (at >= tag.size() || (tag[at] != '"' && tag[at] != '\'')) return std::nullopt;
    const char quote = tag[at];
    const size_t end = tag.find(quote, at + 1);
    if (end == std::string::npos) return std::nullopt;
    std::string text = tag.substr(at + 1, end - at - 1);
    if (text.size() > 2 && text.compare(text.size() - 2, 2, "px") == 0) text.resize(text.size() - 2);
    char* stop = nullptr;
    const float v = std::strtof(text.c_str(), &stop);
    if (text.empty() || stop != text.c_str() + text.size() || !(v > 0.0f) || !std::isfinite(v)) return std::nullopt;
    return v;
}

// The natural size of an SVG from its root element, without rasterising it: the size the
// rasteriser gives for plain width and height attributes. None for anything else (other
// units, sizes from the viewBox only), which is then rasterised once to learn it.
constexpr float kMaxSvgSide = 16384.0f;

// {0, 0} when the file declares a size beyond kMaxSvgSide.
std::optional<std::pair<int, int>> svgNaturalSize(const std::vector<unsigned char>& bytes) {
    const std::string head(bytes.begin(), bytes.begin() + static_cast<long>(std::min<size_t>(bytes.size(), 4096)));
    const size_t open = head.find("<svg");
    if (open == std::string::npos) return std::nullopt;
    const size_t close = head.find('>', open);
    if (close == std::string::npos) return std::nullopt;
    std::string tag = head.substr(open, close - open);
    for (char& ch : tag)
        if (ch == '\n' || ch == '\r' || ch == '\t') ch = ' ';
    auto w = svgLength(tag, "width");
    auto h = svgLength(tag, "height");
    if (!w || !h) return std::nullopt;
    // Beyond this no picture is meant: refused, as the rasteriser would be asked for more
    // pixels than a whole number counts.
    if (*w > kMaxSvgSide || *h > kMaxSvgSide) return std::pair<int, int>{0, 0};
    return std::pair<int, int>{static_cast<int>(std::ceil(*w)), static_cast<int>(std::ceil(*h))};
}

// The width and height of the root element's viewBox ("0 0 90 60"), which the rasteriser
// takes as the natural size when the element gives no plain width and height.
std::optional<std::pair<double, double>> svgViewBoxSize(const std::vector<unsigned char>& bytes) {
    const std::string head(bytes.begin(), bytes.begin() + static_cast<long>(std::min<size_t>(bytes.size(), 4096)));
    const size_t open = head.find("<svg");
    const size_t close = open == std::string::npos ? open : head.find('>', open);
    if (close == std::string::npos) return std::nullopt;
    const std::string tag = head.substr(open, close - open);
    size_t at = tag.find("viewBox=");
    if (at == std::string::npos || at + 8 >= tag.size()) return std::nullopt;
    const char* p = tag.c_str() + at + 9;
    double v[4] = {0, 0, 0, 0};
    for (double& x : v) {
        while (*p == ' ' || *p == ',') ++p;
        char* stop = nullptr;
        x = std::strtod(p, &stop);
        if (stop == p) return std::nullopt;
        p = stop;
    }
    return std::make_pair(v[2], v[3]);
}

bool fullyOpaque(SDL_Surface* s) {
    if (!s->format->Amask) return true;
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
    bool opaque = true;
    const Uint32 mask = s->format->Amask;
    for (int y = 0; y < s->h && opaque; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        if (s->format->BytesPerPixel == 4) {
            // Rows of 32-bit pixels are 4-byte aligned: one AND over the row finds any gap.
            Uint32 all = mask;
            const auto* px = reinterpret_cast<const Uint32*>(row);
            for (int x = 0; x < s->w; ++x) all &= px[x];
            opaque = (all & mask) == mask;
            continue;
        }
        for (int x = 0; x < s->w; ++x) {
            Uint32 px = 0;
            std::memcpy(&px, row + static_cast<size_t>(x) * s->format->BytesPerPixel,
                        std::min<size_t>(sizeof px, s->format->BytesPerPixel));
            if ((px & mask) != mask) {
                opaque = false;
                break;
            }
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return opaque;
}

// The part of a 32-bit picture whose every pixel is opaque, when that is the whole picture
// less at most its outermost row or column on any side (a raster whose size was rounded up
// covers its last row or column only in part); else an empty rectangle.
SDL_Rect opaqueArea(const void* pixels, int pitch, int w, int h, Uint32 amask) {
    if (!amask) return SDL_Rect{0, 0, w, h};
    auto at = [&](int x, int y) {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) + static_cast<size_t>(y) * pitch)[x];
    };
    auto row = [&](int y, int x0, int x1) {
        Uint32 all = amask;
        for (int x = x0; x < x1; ++x) all &= at(x, y);
        return (all & amask) == amask;
    };
    auto column = [&](int x, int y0, int y1) {
        Uint32 all = amask;
        for (int y = y0; y < y1; ++y) all &= at(x, y);
        return (all & amask) == amask;
    };
    if (w <= 0 || h <= 0) return SDL_Rect{};
    // Each edge line is judged without its corners, so that a part-covered last row does not
    // also take the first and last columns away.
    const int x0 = column(0, 1, h - 1) ? 0 : 1, x1 = column(w - 1, 1, h - 1) ? w : w - 1;
    const int y0 = row(0, 1, w - 1) ? 0 : 1, y1 = row(h - 1, 1, w - 1) ? h : h - 1;
    if (x1 <= x0 || y1 <= y0) return SDL_Rect{};
    for (int y = y0; y < y1; ++y)
        if (!row(y, x0, x1)) return SDL_Rect{};
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

SDL_Rect opaqueArea(SDL_Surface* s) {
    if (s->format->BytesPerPixel != 4) return fullyOpaque(s) ? SDL_Rect{0, 0, s->w, s->h} : SDL_Rect{};
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return SDL_Rect{};
    const SDL_Rect area = opaqueArea(s->pixels, s->pitch, s->w, s->h, s->format->Amask);
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return area;
}

long long drawnFrame = 0;

// The raster budget per drawn frame, and what the frame drawn now has spent of it.
double rasterBudgetMs = 0.0;
long long budgetFrame = -1;
double spentMs = 0.0;

bool rasterWaits() {
    if (rasterBudgetMs <= 0.0) return false;
    if (budgetFrame != drawnFrame) {
        budgetFrame = drawnFrame;
        spentMs = 0.0;
    }
    return spentMs >= rasterBudgetMs;
}

long long halvedRasterPixels = 0;

// Times one raster against the budget of the frame drawn now.
class BudgetTimer {
public:
    BudgetTimer() : start_(rasterBudgetMs > 0.0 ? SDL_GetPerformanceCounter() : 0) {}
    ~BudgetTimer() {
        if (rasterBudgetMs <= 0.0) return;
        spentMs += 1000.0 * static_cast<double>(SDL_GetPerformanceCounter() - start_) /
                   static_cast<double>(SDL_GetPerformanceFrequency());
    }
    BudgetTimer(const BudgetTimer&) = delete;
    BudgetTimer& operator=(const BudgetTimer&) = delete;

private:
    Uint64 start_;
};

// Made in the screen's format: the software renderer blends ARGB8888 onto ARGB8888 on its
// fast path and converts every pixel of any other format on every copy. A scratch surface
// in RGBA byte order (the rasteriser's and pictures') is reordered where it lies, so a
// large picture is not held a third time while its texture is made.
SDL_Texture* makeTexture(SDL_Renderer* r, SDL_Surface* s, bool scratch) {
    SDL_Surface* argb = s;
    if (s->format->format == SDL_PIXELFORMAT_ARGB8888) {
        // already the screen's
    } else if (scratch && s->format->format == SDL_PIXELFORMAT_RGBA32 && !SDL_MUSTLOCK(s)) {
        for (int y = 0; y < s->h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch);
            for (int x = 0; x < s->w; ++x) {
                Uint8 bytes[4];
                std::memcpy(bytes, &row[x], 4);
                std::swap(bytes[0], bytes[2]);
                std::memcpy(&row[x], bytes, 4);
            }
        }
        argb = SDL_CreateRGBSurfaceWithFormatFrom(s->pixels, s->w, s->h, 32, s->pitch, SDL_PIXELFORMAT_BGRA32);
    } else {
        argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    }
    if (!argb) return nullptr;
    const SurfaceHandle made(argb != s ? argb : nullptr);
    // On the software renderer a streaming texture is plain memory that the frame recording
    // blends from directly (draw::blendCopy), several times faster than the renderer's copy.
    SDL_RendererInfo info{};
    const bool software = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    SDL_Texture* t = software ? SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, argb->w, argb->h)
                              : SDL_CreateTextureFromSurface(r, argb);
    if (t && software && SDL_UpdateTexture(t, nullptr, argb->pixels, argb->pitch) != 0) {
        SDL_DestroyTexture(t);
        t = nullptr;
    }
    if (!t) return nullptr;
    draw::textureMade();
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

// A raster kept on disk, read straight into a new texture where the texture's pixels are
// plain memory (the software renderer's), so a large backdrop is not held twice while its
// texture is made. None when there is no such raster or the renderer draws elsewhere.
SDL_Texture* cachedTexture(SDL_Renderer* r, const std::vector<unsigned char>& svg, int w, int h, SDL_Rect& opaque) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return nullptr;
    std::optional<raster_cache::Cached> c = raster_cache::open(svg, w, h);
    if (!c) return nullptr;
    TextureHandle made(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, c->w, c->h));
    if (!made) return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    bool ok = SDL_LockTexture(made.get(), nullptr, &pixels, &pitch) == 0;
    ok = ok && raster_cache::readRows(*c, pixels, pitch);
    if (ok) opaque = c->opaque;
    if (pixels) SDL_UnlockTexture(made.get());
    if (!ok) return nullptr;  // never drawn: freed at once
    SDL_Texture* t = made.release();
    draw::textureMade();
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

// An SVG rasterised to cover w x h, then stretched once to exactly that size when its
// aspect differs (the rasteriser keeps the picture's own aspect).
SurfaceHandle rasterExact(const std::vector<unsigned char>& bytes, int natW, int natH, int w, int h) {
    const double scale = std::max(static_cast<double>(w) / natW, static_cast<double>(h) / natH);
    const bool wide = natW >= natH;
    const int side = std::max(1, static_cast<int>(std::lround(scale * (wide ? natW : natH))));
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SurfaceHandle surf(wide ? img::LoadSizedSVG_RW(rw, side, 0) : img::LoadSizedSVG_RW(rw, 0, side));
    SDL_RWclose(rw);
    if (!surf || (surf->w == w && surf->h == h)) return surf;
    const SurfaceHandle argb(SDL_ConvertSurfaceFormat(surf.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) return nullptr;
    SurfaceHandle out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (out && SDL_SoftStretchLinear(argb.get(), nullptr, out.get(), nullptr) != 0) return nullptr;
    return out;
}

// A picture file's contents made ready to draw: an SVG's size and bytes (rasterised later,
// once, at the size it is first drawn), or a PNG's pixels. When it cannot be, why.
struct Decoded {
    int width = 0, height = 0;
    std::vector<unsigned char> svgBytes;
    SurfaceHandle surface;
};

Result<Decoded> decode(bool svg, std::vector<unsigned char> bytes) {
    // The image readers are not given empty or oversized buffers: SDL has no reader for them.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        return fail(std::string("the file is ") + (bytes.empty() ? "empty" : "too large"));
    Decoded out;
    if (svg)
        if (auto size = svgNaturalSize(bytes)) {
            if (size->first == 0) return fail("it declares a size above 16384 pixels");
            out.width = size->first;
            out.height = size->second;
            out.svgBytes = std::move(bytes);
            return out;
        }
    if (svg) {
        if (auto box = svgViewBoxSize(bytes)) {
            const double w = std::ceil(box->first), h = std::ceil(box->second);
            std::string problem = !(w < 1e9 && h < 1e9) ? "its viewBox claims more pixels than a picture may have"
                                                        : pictureSizeProblem(static_cast<long long>(w),
                                                                             static_cast<long long>(h));
            if (!problem.empty()) return fail(problem);
        }
    } else {
        // Only PNG is read, and only once its header's size is known to be sane: the decoder
        // allocates whatever the header claims.
        auto size = pngHeaderSize(bytes.data(), bytes.size());
        std::string problem = size ? pictureSizeProblem(size->first, size->second) : "it is not a PNG file";
        if (!problem.empty()) return fail(problem);
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The bytes start with a PNG header, so the PNG reader is the one that takes them.
    SurfaceHandle surf(svg ? img::LoadSVG_RW(rw) : img::Load_RW(rw, 0));
    SDL_RWclose(rw);
    if (!surf || surf->w <= 0 || surf->h <= 0) return fail(SDL_GetError());
    out.width = surf->w;
    out.height = surf->h;
    if (svg) out.svgBytes = std::move(bytes);
    else out.surface = std::move(surf);
    return out;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::load(const std::string& pathIn, float pixelsPerUnit, glm::vec2 pivot) {
    std::string path = pathIn;
    std::replace(path.begin(), path.end(), '\\', '/');
    std::ostringstream key;
    key << path << '|' << pixelsPerUnit << '|' << pivot.x << '|' << pivot.y;
    auto& c = cache();
    if (auto it = c.find(key.str()); it != c.end()) return it->second;

    std::shared_ptr<Sprite> s(new Sprite());
    s->path_ = path;
    s->pixelsPerUnit_ = pixelsPerUnit > 0.0f ? pixelsPerUnit : kDefaultPixelsPerUnit;
    s->pivot_ = pivot;
    c[key.str()] = s;

    std::vector<std::string> candidates;
    if (endsWith(path, ".svg") || endsWith(path, ".png"))
        candidates.push_back(path);
    else
        candidates = {path + ".svg", path + ".png"};

    std::vector<unsigned char> bytes;
    std::string found;
    for (const auto& cand : candidates)
        if (readBytes(resolve(cand), bytes)) {
            found = cand;
            break;
        }
    if (found.empty()) {
        log::warning("sprite not found: '" + path + "'");
        return s;
    }

    s->svg_ = endsWith(found, ".svg");
    Result<Decoded> decoded = decode(s->svg_, std::move(bytes));
    if (!decoded) {
        log::warning("sprite '" + found + "' cannot be read: " + decoded.error());
        return s;
    }
    s->width_ = decoded->width;
    s->height_ = decoded->height;
    s->svgBytes_ = std::move(decoded->svgBytes);
    s->surface_ = std::move(decoded->surface);
    s->ok_ = true;
    return s;
}

std::shared_ptr<Sprite> Sprite::fromPicture(std::shared_ptr<Picture> picture, float pixelsPerUnit, glm::vec2 pivot) {
    std::shared_ptr<Sprite> s(new Sprite());
    s->pixelsPerUnit_ = pixelsPerUnit > 0.0f ? pixelsPerUnit : kDefaultPixelsPerUnit;
    s->pivot_ = pivot;
    if (picture && picture->width() > 0 && picture->height() > 0) {
        s->width_ = picture->width();
        s->height_ = picture->height();
        s->ok_ = true;
    }
    s->picture_ = std::move(picture);
    return s;
}

void Sprite::clearCache() { cache().clear(); }

void Sprite::setDrawnFrame(long long frame) { drawnFrame = frame; }

void Sprite::setRasterBudget(double ms) { rasterBudgetMs = ms > 0.0 ? ms : 0.0; }

void Sprite::setHalvedRasterPixels(long long pixels) { halvedRasterPixels = std::max(0LL, pixels); }

void Sprite::releaseAllTextures() {
    for (const Sprite* s : liveSprites()) s->dropTextures();
}

Sprite::~Sprite() {
    dropTextures();
    liveSprites().erase(this);
}

glm::vec2 Sprite::worldSize() const {
    return {static_cast<float>(width_) / pixelsPerUnit_, static_cast<float>(height_) / pixelsPerUnit_};
}

int Sprite::sizeBucket(float pixels) {
    const double need = std::ceil(std::max(0.0f, pixels));
    if (need <= kMinBucket) return kMinBucket;
    for (int p = kMinBucket; p < kMaxBucket; p *= 2) {
        if (need <= p) return p;
        if (need <= p + p / 2) return p + p / 2;
    }
    return kMaxBucket;
}

void Sprite::dropTextures() const {
    draw::destroyTexture(texture_);
    texture_ = nullptr;
    for (const Raster& e : svgTextures_) draw::destroyTexture(e.tex);
    svgTextures_.clear();
    exactFrames_.clear();
    owner_ = nullptr;
}

SDL_Texture* Sprite::texture(SDL_Renderer* r, float wantW, float wantH) const {
    if (!ok_ || !r) return nullptr;
    if (owner_ != r) {
        dropTextures();
        owner_ = r;
        liveSprites().insert(this);
    }
    if (picture_) {
        if (texture_ && pictureVersion_ != picture_->version()) {
            draw::destroyTexture(texture_);
            texture_ = nullptr;
        }
        if (!texture_) {
            if (SurfaceHandle surf = picture_->toSurface()) {
                textureOpaque_ = opaqueArea(surf.get());
                texture_ = makeTexture(r, surf.get(), true);
            }
            pictureVersion_ = picture_->version();
        }
        return given(texture_, textureOpaque_);
    }
    if (!svg_) {
        if (!texture_ && surface_) {
            textureOpaque_ = opaqueArea(surface_.get());
            texture_ = makeTexture(r, surface_.get(), false);
        }
        return given(texture_, textureOpaque_);
    }

    // Exact rasters are what is drawn fastest; several new sizes within a few frames mean
    // the sprite is being resized, and those frames take a bucket's picture, scaled.
    // Rasters stop at twice the screen's larger side: a sprite drawn bigger shows a part of
    // itself at most half its size, slightly soft, and a rectangle a million pixels wide costs
    // what one twice the screen does.
    int outW = 0, outH = 0;
    float maxSide = static_cast<float>(kMaxBucket);
    if (SDL_GetRendererOutputSize(r, &outW, &outH) == 0 && outW > 0 && outH > 0)
        maxSide = std::min(maxSide, static_cast<float>(sizeBucket(2.0f * static_cast<float>(std::max(outW, outH)))));
    const int w = std::max(1, static_cast<int>(std::lround(std::min(std::abs(wantW), maxSide))));
    const int h = std::max(1, static_cast<int>(std::lround(std::min(std::abs(wantH), maxSide))));
    for (auto it = svgTextures_.begin(); it != svgTextures_.end(); ++it)
        if (it->keyW == w && it->keyH == h) {
            std::rotate(it, it + 1, svgTextures_.end());  // now the most recently used
            return given(svgTextures_.back().tex, svgTextures_.back().opaque);
        }
    if (rasterWaits()) return given(nullptr, {});
    std::erase_if(exactFrames_, [](long long f) { return f <= drawnFrame - kSettleFrames; });
    const bool huge = std::abs(wantW) > maxSide || std::abs(wantH) > maxSide;
    if (!huge && exactFrames_.size() < kExactPerSettle) {
        exactFrames_.push_back(drawnFrame);
        return raster(r, w, h);
    }
    const float scale = std::max(std::abs(wantW) / width_, std::abs(wantH) / height_);
    const int bucket = sizeBucket(std::min(maxSide, scale * static_cast<float>(width_ >= height_ ? width_ : height_)));
    for (auto it = svgTextures_.begin(); it != svgTextures_.end(); ++it)
        if (it->keyW == bucket && it->keyH == 0) {
            std::rotate(it, it + 1, svgTextures_.end());
            return given(svgTextures_.back().tex, svgTextures_.back().opaque);
        }
    return raster(r, bucket, 0);
}

SDL_Texture* Sprite::raster(SDL_Renderer* r, int keyW, int keyH) const {
    const BudgetTimer timed;
    SurfaceHandle surf;
    SDL_Rect opaque{};
    bool opaqueKnown = false;
    // An exact raster's size: the key's, or half of it for a halved one (see the header).
    const bool halve = keyH > 0 && halvedRasterPixels > 0 && static_cast<long long>(keyW) * keyH > halvedRasterPixels;
    const int w = halve ? std::max(1, keyW / 2) : keyW, h = halve ? std::max(1, keyH / 2) : keyH;
    if (keyH > 0)
        if (SDL_Texture* t = cachedTexture(r, svgBytes_, w, h, opaque)) return keep(keyW, keyH, t, opaque);
    if (keyH > 0) {
        surf = raster_cache::load(svgBytes_, w, h);
        if (!surf) {
            surf = rasterExact(svgBytes_, width_, height_, w, h);
            ++rasterCount_;
            if (surf) {
                opaque = opaqueArea(surf.get());
                opaqueKnown = true;
                raster_cache::store(svgBytes_, w, h, surf.get(), opaque);
            }
        }
    } else {
        ++rasterCount_;
        SDL_RWops* rw = SDL_RWFromConstMem(svgBytes_.data(), static_cast<int>(svgBytes_.size()));
        surf.reset(width_ >= height_ ? img::LoadSizedSVG_RW(rw, keyW, 0) : img::LoadSizedSVG_RW(rw, 0, keyW));
        SDL_RWclose(rw);
    }
    if (!surf) return given(nullptr, {});
    if (!opaqueKnown) opaque = opaqueArea(surf.get());
    SDL_Texture* t = makeTexture(r, surf.get(), true);
    return t ? keep(keyW, keyH, t, opaque) : given(nullptr, {});
}

SDL_Texture* Sprite::keep(int keyW, int keyH, SDL_Texture* t, const SDL_Rect& opaque) const {
    svgTextures_.push_back(Raster{keyW, keyH, t, opaque});
    if (svgTextures_.size() > kMaxSvgSizes) {
        draw::destroyTexture(svgTextures_.front().tex);
        svgTextures_.erase(svgTextures_.begin());
    }
    return given(t, opaque);
}

SDL_Texture* Sprite::given(SDL_Texture* t, const SDL_Rect& opaque) const {
    opaque_ = opaque;
    lastW_ = lastH_ = 0;
    if (t) SDL_QueryTexture(t, nullptr, nullptr, &lastW_, &lastH_);
    return t;
}

SDL_BlendMode Sprite::blendFor(Uint8 alpha, const SDL_Rect* src) const {
    if (alpha != 255) return SDL_BLENDMODE_BLEND;
    const SDL_Rect whole{0, 0, lastW_, lastH_};
    SDL_Rect part = whole;
    if (src && !SDL_IntersectRect(src, &whole, &part)) return SDL_BLENDMODE_BLEND;  // drawn: within the texture
    SDL_Rect inside{};
    const bool opaque = part.w > 0 && part.h > 0 && SDL_IntersectRect(&part, &opaque_, &inside) &&
                        inside.x == part.x && inside.y == part.y && inside.w == part.w && inside.h == part.h;
    return opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

nlohmann::json FieldCodec<std::shared_ptr<Sprite>>::save(const std::shared_ptr<Sprite>& v, SaveContext&) {
    if (!v || v->path().empty()) return "";
    if (v->pixelsPerUnit() == Sprite::kDefaultPixelsPerUnit && v->pivot() == glm::vec2(0.5f)) return v->path();
    return {{"path", v->path()},
            {"pixelsPerUnit", v->pixelsPerUnit()},
            {"pivot", {v->pivot().x, v->pivot().y}}};
}

namespace {
// Sprites named in data files come from the assets folder, never from elsewhere on disk.
void checkAssetName(const std::string& path) {
    if (path.empty()) return;
    if (std::string problem = assetNameProblem(path); !problem.empty())
        throw FieldError("sprite '" + text::printable(path) + "' " + problem);
}
}  // namespace

void FieldCodec<std::shared_ptr<Sprite>>::load(std::shared_ptr<Sprite>& v, const nlohmann::json& j, LoadContext&) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    if (j.is_string()) {
        const auto path = j.get<std::string>();
        checkAssetName(path);
        v = path.empty() ? nullptr : Sprite::load(path);
        return;
    }
    if (!j.is_object() || !j.contains("path") || !j["path"].is_string())
        throw FieldError("expected a sprite path or {\"path\": ..., \"pixelsPerUnit\": ..., \"pivot\": [x, y]}");
    for (const auto& [key, val] : j.items())
        if (key != "path" && key != "pixelsPerUnit" && key != "pivot")
            throw FieldError("unknown sprite setting '" + key + "'");
    float ppu = Sprite::kDefaultPixelsPerUnit;
    glm::vec2 pivot(0.5f);
    if (j.contains("pixelsPerUnit")) {
        double d = 0.0;
        try {
            d = readDouble(j["pixelsPerUnit"]);
        } catch (const FieldError&) {
        }
        if (d <= 0.0) throw FieldError("pixelsPerUnit: expected a positive number up to 1000000");
        ppu = static_cast<float>(d);
    }
    if (j.contains("pivot")) {
        try {
            VecCodec<2>::load(pivot, j["pivot"], 2);
        } catch (const FieldError& e) {
            throw FieldError(std::string("pivot: ") + e.what());
        }
    }
    const auto path = j["path"].get<std::string>();
    checkAssetName(path);
    v = path.empty() ? nullptr : Sprite::load(path, ppu, pivot);
}

}  // namespace engine
