#include "engine/render/frame_recording.hpp"

#include <algorithm>
#include <cstring>

#include "engine/render/blend_fill.hpp"

namespace engine::draw {

namespace {

FrameRecording* active = nullptr;
unsigned long long texturesMadeCount = 0;
std::vector<SDL_Texture*>& graveyard() {
    static auto* g = new std::vector<SDL_Texture*>();  // never destroyed: textures may go at exit
    return *g;
}

using Kind = FrameRecording::Kind;
using Command = FrameRecording::Command;

void takeTextureState(Command& c, SDL_Texture* tex) {
    c.tex = tex;
    if (!tex) return;
    SDL_GetTextureColorMod(tex, &c.r, &c.g, &c.b);
    SDL_GetTextureAlphaMod(tex, &c.a);
    SDL_GetTextureBlendMode(tex, &c.blend);
}

void takeDrawState(Command& c, SDL_Renderer* r) {
    SDL_GetRenderDrawColor(r, &c.r, &c.g, &c.b, &c.a);
    SDL_GetRenderDrawBlendMode(r, &c.blend);
}

bool recordingOn(SDL_Renderer* r) { return active && active->recording() && r; }

bool same(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool same(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// Whether a rectangle covers every pixel of a w x h output, both as placed on whole pixels
// (the software renderer truncates a rectangle's corner and size) and as drawn exactly.
bool coversOutput(const SDL_FRect& d, int w, int h) {
    if (d.w < 0.0f) return true;  // no rectangle: the whole output
    const int x = static_cast<int>(d.x), y = static_cast<int>(d.y);
    return d.x <= 0.0f && d.y <= 0.0f && d.x + d.w >= static_cast<float>(w) && d.y + d.h >= static_cast<float>(h) &&
           x <= 0 && y <= 0 && x + static_cast<int>(d.w) >= w && y + static_cast<int>(d.h) >= h;
}

// A fill blended at full opacity gives the pixels the plain fill gives (the colour itself,
// opaque), which costs far less to draw.
bool opaqueFill(const Command& c) {
    return c.kind == Kind::Fill && (c.blend == SDL_BLENDMODE_NONE || (c.blend == SDL_BLENDMODE_BLEND && c.a == 255));
}

bool hidesAllBelow(const Command& c, int w, int h) {
    if (c.kind == Kind::Clear) return true;
    if (c.kind == Kind::Copy && c.blend == SDL_BLENDMODE_NONE && !c.hasSrc) return coversOutput(c.dst, w, h);
    return opaqueFill(c) && coversOutput(c.dst, w, h);
}

}  // namespace

bool fillHidesOutput(const SDL_FRect& rect, Uint8 alpha, int w, int h) {
    return alpha == 255 && rect.w >= 0.0f && coversOutput(rect, w, h);
}

bool FrameRecording::Command::operator==(const Command& o) const {
    return kind == o.kind && tex == o.tex && hasSrc == o.hasSrc && hasCentre == o.hasCentre && same(src, o.src) &&
           same(dst, o.dst) && angle == o.angle && centre.x == o.centre.x && centre.y == o.centre.y &&
           flip == o.flip && r == o.r && g == o.g && b == o.b && a == o.a && blend == o.blend && first == o.first &&
           count == o.count && firstIndex == o.firstIndex && indexCount == o.indexCount;
}

void copy(SDL_Renderer* r, SDL_Texture* tex, const SDL_Rect* src, const SDL_FRect* dst) {
    if (!recordingOn(r)) {
        SDL_RenderCopyF(r, tex, src, dst);
        return;
    }
    Command c;
    c.kind = Kind::Copy;
    takeTextureState(c, tex);
    c.hasSrc = src != nullptr;
    if (src) c.src = *src;
    if (dst) c.dst = *dst;
    else c.dst = SDL_FRect{-1.0f, -1.0f, -1.0f, -1.0f};  // the whole output
    active->add(c);
}

void copyEx(SDL_Renderer* r, SDL_Texture* tex, const SDL_Rect* src, const SDL_FRect* dst, double angleDeg,
            const SDL_FPoint* centre, SDL_RendererFlip flip) {
    if (!recordingOn(r)) {
        SDL_RenderCopyExF(r, tex, src, dst, angleDeg, centre, flip);
        return;
    }
    Command c;
    c.kind = Kind::CopyEx;
    takeTextureState(c, tex);
    c.hasSrc = src != nullptr;
    if (src) c.src = *src;
    if (dst) c.dst = *dst;
    else c.dst = SDL_FRect{-1.0f, -1.0f, -1.0f, -1.0f};
    c.angle = angleDeg;
    c.hasCentre = centre != nullptr;
    if (centre) c.centre = *centre;
    c.flip = flip;
    active->add(c);
}

void fillRect(SDL_Renderer* r, const SDL_FRect& rect) {
    if (!recordingOn(r)) {
        SDL_RenderFillRectF(r, &rect);
        return;
    }
    Command c;
    c.kind = Kind::Fill;
    takeDrawState(c, r);
    c.dst = rect;
    active->add(c);
}

void outlineRect(SDL_Renderer* r, const SDL_FRect& rect) {
    if (!recordingOn(r)) {
        SDL_RenderDrawRectF(r, &rect);
        return;
    }
    Command c;
    c.kind = Kind::Outline;
    takeDrawState(c, r);
    c.dst = rect;
    active->add(c);
}

void line(SDL_Renderer* r, float x1, float y1, float x2, float y2) {
    if (!recordingOn(r)) {
        SDL_RenderDrawLineF(r, x1, y1, x2, y2);
        return;
    }
    Command c;
    c.kind = Kind::Line;
    takeDrawState(c, r);
    c.dst = SDL_FRect{x1, y1, x2, y2};
    active->add(c);
}

void geometry(SDL_Renderer* r, SDL_Texture* tex, const SDL_Vertex* verts, int count, const int* indices,
              int indexCount) {
    if (!recordingOn(r)) {
        SDL_RenderGeometry(r, tex, verts, count, indices, indexCount);
        return;
    }
    if (count <= 0 || !verts) return;
    Command c;
    c.kind = Kind::Geometry;
    takeTextureState(c, tex);
    if (!tex) SDL_GetRenderDrawBlendMode(r, &c.blend);
    c.count = count;
    c.indexCount = indices ? indexCount : 0;
    active->add(c, verts, indices);
}

void clear(SDL_Renderer* r) {
    if (!recordingOn(r)) {
        SDL_RenderClear(r);
        return;
    }
    Command c;
    c.kind = Kind::Clear;
    takeDrawState(c, r);
    active->add(c);
}

void destroyTexture(SDL_Texture* tex) {
    if (!tex) return;
    if (active && active->recording())
        graveyard().push_back(tex);
    else
        SDL_DestroyTexture(tex);
}

void textureMade() { ++texturesMadeCount; }

FrameRecording::~FrameRecording() {
    if (active == this) active = nullptr;
    flushGraveyard();
}

bool FrameRecording::recording() const { return renderer_ != nullptr; }

void FrameRecording::begin(SDL_Renderer* r) {
    renderer_ = r;
    active = this;
    commands_.clear();
    verts_.clear();
    indices_.clear();
}

void FrameRecording::add(const Command& in, const SDL_Vertex* verts, const int* indices) {
    Command c = in;
    if (c.kind == Kind::Geometry) {
        c.first = static_cast<int>(verts_.size());
        c.firstIndex = static_cast<int>(indices_.size());
        verts_.insert(verts_.end(), verts, verts + c.count);
        if (indices) indices_.insert(indices_.end(), indices, indices + c.indexCount);
    }
    commands_.push_back(c);
}

bool FrameRecording::end(SDL_Texture* target, bool force) {
    if (!renderer_) return false;
    // Vertices are plain floats and bytes: equal bytes are equal geometry.
    auto sameBytes = [](const auto& a, const auto& b) {
        return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0);
    };
    const bool same = !force && texturesMadeCount == texturesAtLast_ && commands_ == last_ &&
                      sameBytes(verts_, lastVerts_) && sameBytes(indices_, lastIndices_);
    if (!same) play(target);
    renderer_ = nullptr;
    if (active == this) active = nullptr;
    flushGraveyard();
    return !same;
}

void FrameRecording::play(SDL_Texture* target) {
    SDL_Renderer* r = renderer_;
    if (target) SDL_SetRenderTarget(r, target);
    SDL_RenderSetClipRect(r, nullptr);
    // What lies under an opaque copy, fill or clear over the whole output is never seen:
    // play from the last such command (the clear under a full-screen backdrop, a fade that
    // has reached black).
    SDL_Rect out{};
    SDL_RenderGetViewport(r, &out);
    size_t start = 0;
    for (size_t i = commands_.size(); i-- > 0;)
        if (hidesAllBelow(commands_[i], out.w, out.h)) {
            start = i;
            break;
        }
    for (size_t i = start; i < commands_.size(); ++i) {
        const Command& c = commands_[i];
        if (c.tex) {
            SDL_SetTextureColorMod(c.tex, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(c.tex, c.a);
            SDL_SetTextureBlendMode(c.tex, c.blend);
        }
        const SDL_Rect* src = c.hasSrc ? &c.src : nullptr;
        const SDL_FRect* dst = c.dst.w < 0.0f ? nullptr : &c.dst;
        switch (c.kind) {
            case Kind::Copy: SDL_RenderCopyF(r, c.tex, src, dst); break;
            case Kind::CopyEx:
                SDL_RenderCopyExF(r, c.tex, src, dst, c.angle, c.hasCentre ? &c.centre : nullptr, c.flip);
                break;
            case Kind::Fill:
            case Kind::Outline:
            case Kind::Line:
            case Kind::Clear:
                if (c.kind == Kind::Fill && surface_ && !target && c.blend == SDL_BLENDMODE_BLEND) {
                    // Placed on whole pixels as the software renderer places a box.
                    const SDL_Rect box{static_cast<int>(c.dst.x), static_cast<int>(c.dst.y),
                                       std::max(static_cast<int>(c.dst.w), 1), std::max(static_cast<int>(c.dst.h), 1)};
                    SDL_RenderFlush(r);  // what is queued lies under the box
                    if (c.a == 0 || blendFill(surface_, box, c.r, c.g, c.b, c.a)) break;
                }
                SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
                SDL_SetRenderDrawBlendMode(r, opaqueFill(c) ? SDL_BLENDMODE_NONE : c.blend);
                if (c.kind == Kind::Fill) SDL_RenderFillRectF(r, &c.dst);
                else if (c.kind == Kind::Outline) SDL_RenderDrawRectF(r, &c.dst);
                else if (c.kind == Kind::Line) SDL_RenderDrawLineF(r, c.dst.x, c.dst.y, c.dst.w, c.dst.h);
                else SDL_RenderClear(r);
                break;
            case Kind::Geometry:
                if (!c.tex) SDL_SetRenderDrawBlendMode(r, c.blend);
                SDL_RenderGeometry(r, c.tex, verts_.data() + c.first, c.count,
                                   c.indexCount > 0 ? indices_.data() + c.firstIndex : nullptr, c.indexCount);
                break;
        }
    }
    last_.swap(commands_);
    lastVerts_.swap(verts_);
    lastIndices_.swap(indices_);
    texturesAtLast_ = texturesMadeCount;
}

void FrameRecording::flushGraveyard() {
    auto& g = graveyard();
    for (SDL_Texture* t : g) SDL_DestroyTexture(t);
    g.clear();
}

}  // namespace engine::draw
