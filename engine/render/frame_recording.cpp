/*
 * Collects a frame's drawing calls as commands, compares them with the frame played last and sends
 * SDL what has changed. Between begin() and end() the free drawing functions store their calls in
 * the active recording; outside that span they draw at once. end() skips an equal frame; otherwise
 * damage() looks for the changed areas, and play() runs the commands clipped to each of them, or
 * once over the whole output. play() then swaps the commands into last_ for the next comparison.
 * Textures destroyed while recording wait in a shared graveyard until playback is over.
 */
#include "engine/render/frame_recording.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/blend_copy.hpp"
#include "engine/render/blend_fill.hpp"

namespace engine::draw {

namespace {

// The recording that the free functions add to. begin() sets it; end() and the destructor clear it
// only while it is still their own.
FrameRecording* active = nullptr;
// Commands hold texture addresses, and a new texture may get the address of a freed one. A count
// that moved since the last play therefore rules out both skipping the frame and playing it in
// part.
unsigned long long texturesMadeCount = 0;
std::vector<SDL_Texture*>& graveyard() {
    static auto* g = new std::vector<SDL_Texture*>();  // never destroyed: textures may go at exit
    return *g;
}

using Kind = FrameRecording::Kind;
using Command = FrameRecording::Command;

// Modulation and blend mode are copied at the time of the call, because the same texture may be
// tinted otherwise for a later call and both are played only at the end. With no texture the
// command keeps its default values.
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
    // Both tests are needed. On an output 1280 wide, x -0.5 with width 1280.2 truncates to 0 and
    // 1280, which covers it, but drawn exactly it ends at 1279.7 and leaves part of the last
    // column open.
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
    // A copy of part of a texture is not counted, even when its rectangle covers the output.
    // Answering false merely costs drawing time, while a wrong true would drop visible calls.
    if (c.kind == Kind::Copy && c.blend == SDL_BLENDMODE_NONE && !c.hasSrc) return coversOutput(c.dst, w, h);
    return opaqueFill(c) && coversOutput(c.dst, w, h);
}

// The output pixels a call may touch, generously (a pixel of slack for rounding and for
// smoothing at the edges); false when it may touch anything (a clear, no rectangle).
bool reach(const Command& c, const std::vector<SDL_Vertex>& verts, SDL_FRect& box) {
    float x0, y0, x1, y1;
    switch (c.kind) {
        case Kind::Clear: return false;
        case Kind::Line:
            // A line keeps its end points in dst, so w and h are the second point's coordinates
            // here, not a size, and may lie on either side of the first.
            x0 = std::min(c.dst.x, c.dst.w), x1 = std::max(c.dst.x, c.dst.w);
            y0 = std::min(c.dst.y, c.dst.h), y1 = std::max(c.dst.y, c.dst.h);
            break;
        case Kind::Geometry: {
            if (c.count <= 0) return false;
            x0 = y0 = 1e30f, x1 = y1 = -1e30f;
            for (int i = c.first; i < c.first + c.count; ++i) {
                const SDL_FPoint& p = verts[static_cast<size_t>(i)].position;
                x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
            }
            break;
        }
        case Kind::CopyEx: {
            if (c.dst.w < 0.0f) return false;
            // Turned about its centre (or the given one): within the farthest corner's circle.
            const float px = c.dst.x + (c.hasCentre ? c.centre.x : c.dst.w * 0.5f);
            const float py = c.dst.y + (c.hasCentre ? c.centre.y : c.dst.h * 0.5f);
            // The larger distance to either side is taken, since a given centre may be off the
            // middle or outside the rectangle. A 30 x 40 picture turned about its middle has dx 15
            // and dy 20, so radius 25 holds it at any angle.
            const float dx = std::max(std::abs(px - c.dst.x), std::abs(c.dst.x + c.dst.w - px));
            const float dy = std::max(std::abs(py - c.dst.y), std::abs(c.dst.y + c.dst.h - py));
            const float radius = std::sqrt(dx * dx + dy * dy);
            x0 = px - radius, x1 = px + radius, y0 = py - radius, y1 = py + radius;
            break;
        }
        default:
            if (c.dst.w < 0.0f) return false;
            x0 = c.dst.x, y0 = c.dst.y, x1 = c.dst.x + c.dst.w, y1 = c.dst.y + c.dst.h;
            break;
    }
    box = SDL_FRect{x0 - 2.0f, y0 - 2.0f, x1 - x0 + 4.0f, y1 - y0 + 4.0f};
    return true;
}

// The any flag marks whether into holds a box yet; without it the first union would stretch to the
// empty box at the origin.
void grow(SDL_FRect& into, bool& any, const SDL_FRect& b) {
    if (!any) {
        into = b;
        any = true;
        return;
    }
    const float x0 = std::min(into.x, b.x), y0 = std::min(into.y, b.y);
    const float x1 = std::max(into.x + into.w, b.x + b.w), y1 = std::max(into.y + into.h, b.y + b.h);
    into = SDL_FRect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

bool fillHidesOutput(const SDL_FRect& rect, Uint8 alpha, int w, int h) {
    // The width is tested first because coversOutput() reads a negative one as the whole output, a
    // meaning that a caller's rectangle does not have here.
    return alpha == 255 && rect.w >= 0.0f && coversOutput(rect, w, h);
}

bool FrameRecording::Command::operator==(const Command& o) const {
    // Geometry is compared by its place and counts in the shared arrays, not by its vertices, so
    // end() and damage() compare those bytes as well. When one mesh grows from 4 vertices to 6,
    // the next one's first moves from 4 to 6 and it counts as changed too.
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
    // A missing dst is stored as a rectangle of negative size. coversOutput(), reach() and
    // playCalls() test the width for it, so the marker must stay negative.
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
    // With no texture to ask, the blend mode comes from the renderer's draw state; playCalls()
    // sets it back the same way.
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
    // Recorded commands may still name this texture, so it has to outlive playback. Commands in
    // last_ may keep its address after it is gone; that address is only compared, never used for
    // drawing.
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
    // The previous frame in last_ is left alone, as end() needs it for the comparison.
    commands_.clear();
    verts_.clear();
    indices_.clear();
}

void FrameRecording::add(const Command& in, const SDL_Vertex* verts, const int* indices) {
    Command c = in;
    if (c.kind == Kind::Geometry) {
        // Offsets are stored rather than pointers, since the arrays may move as they grow. The
        // vertices are copied because the caller's array need not live until playback. Indices
        // stay relative to the command's own first vertex, which is how playCalls() passes them
        // on.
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
    // Pixels changed inside an existing texture do not show in this comparison; force plays the
    // frame whatever it finds. An equal frame leaves last_ as it is, which is still right for the
    // next one.
    const bool same = !force && texturesMadeCount == texturesAtLast_ && commands_ == last_ &&
                      sameBytes(verts_, lastVerts_) && sameBytes(indices_, lastIndices_);
    played_ = SDL_Rect{};
    if (!same) {
        SDL_Rect out{};
        SDL_RenderGetViewport(renderer_, &out);
        std::vector<SDL_Rect> areas;
        const bool part = !force && !whole_ && damage(out, areas);
        play(target, part ? &areas : nullptr);
        played_ = SDL_Rect{0, 0, out.w, out.h};
        if (part) {
            // Starting from the first area matters: a union with the zero rectangle would depend
            // on how SDL treats empty ones. With no areas, played_ stays empty.
            played_ = areas.empty() ? SDL_Rect{} : areas[0];
            for (const SDL_Rect& a : areas) SDL_UnionRect(&played_, &a, &played_);
        }
    }
    // This comes after play(), which draws through renderer_. The graveyard is emptied last, when
    // no command that will be drawn can name its textures.
    renderer_ = nullptr;
    if (active == this) active = nullptr;
    flushGraveyard();
    return !same;
}

bool FrameRecording::damage(const SDL_Rect& out, std::vector<SDL_Rect>& areas) const {
    // New textures may sit at old addresses; another sequence of calls is another picture.
    if (texturesMadeCount != texturesAtLast_ || commands_.size() != last_.size()) return false;
    std::vector<SDL_FRect> boxes;
    for (size_t i = 0; i < commands_.size(); ++i) {
        const Command& now = commands_[i];
        const Command& then = last_[i];
        bool differs = !(now == then);
        // Equal commands have equal counts and offsets, so both byte ranges have the same length
        // and lie within their arrays.
        if (!differs && now.kind == Kind::Geometry)
            differs = std::memcmp(verts_.data() + now.first, lastVerts_.data() + then.first,
                                  static_cast<size_t>(now.count) * sizeof(SDL_Vertex)) != 0 ||
                      (now.indexCount > 0 && std::memcmp(indices_.data() + now.firstIndex,
                                                         lastIndices_.data() + then.firstIndex,
                                                         static_cast<size_t>(now.indexCount) * sizeof(int)) != 0);
        if (!differs) continue;
        SDL_FRect a{}, b{};
        // Both places need redrawing: where the call draws now, and where it drew before, so that
        // what lay beneath shows again. If either has no known bounds, the whole frame is played.
        if (!reach(now, verts_, a) || !reach(then, lastVerts_, b)) return false;
        boxes.push_back(a);
        boxes.push_back(b);
    }
    if (boxes.empty()) return false;  // the same calls: only a forced play comes here
    // Overlapping boxes are one; past kMaxAreas, the two whose union adds least are joined
    // (each area replays the calls once, clipped).
    auto area = [](const SDL_FRect& r) { return static_cast<double>(r.w) * r.h; };
    auto joined = [](const SDL_FRect& x, const SDL_FRect& y) {
        SDL_FRect u{};
        bool any = false;
        grow(u, any, x);
        grow(u, any, y);
        return u;
    };
    // A joined box may reach others that it missed before, and the erase shifts the indices, so
    // the search starts over after each join until no two boxes overlap.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < boxes.size() && !merged; ++i)
            for (size_t j = i + 1; j < boxes.size() && !merged; ++j)
                if (SDL_HasIntersectionF(&boxes[i], &boxes[j])) {
                    boxes[i] = joined(boxes[i], boxes[j]);
                    boxes.erase(boxes.begin() + static_cast<long>(j));
                    merged = true;
                }
    }
    while (boxes.size() > kMaxAreas) {
        size_t bi = 0, bj = 1;
        double best = 1e300;
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                // The cost is the area that the union adds. Boxes of 10 x 10 at x 0 and x 20 join
                // to 30 x 10, so the cost is 300 - 100 - 100 = 100.
                const double cost = area(joined(boxes[i], boxes[j])) - area(boxes[i]) - area(boxes[j]);
                if (cost < best) best = cost, bi = i, bj = j;
            }
        boxes[bi] = joined(boxes[bi], boxes[bj]);
        // bj is always greater than bi, so erasing it leaves the joined box in its place.
        boxes.erase(boxes.begin() + static_cast<long>(bj));
    }
    const SDL_Rect whole{0, 0, out.w, out.h};
    // The areas must total less than nine tenths of the output: at 1280 x 720, 829440 pixels or
    // more give false, and end() then ignores the list.
    long long total = 0;
    for (const SDL_FRect& b : boxes) {
        // The extra pixel makes up for rounding the corner down. From x 1.5 with width 3.2 the box
        // ends at 4.7; the corner becomes 1 and the width 5, reaching 6, where a width of 4 would
        // only just do and other fractions would fall short.
        const SDL_Rect wanted{static_cast<int>(std::floor(b.x)), static_cast<int>(std::floor(b.y)),
                              static_cast<int>(std::ceil(b.w)) + 1, static_cast<int>(std::ceil(b.h)) + 1};
        SDL_Rect in{};
        // Changes wholly outside the output add no area. If that holds for all of them, the list
        // stays empty and nothing is drawn, but play() still records the frame as the last one.
        if (!SDL_IntersectRect(&wanted, &whole, &in)) continue;
        areas.push_back(in);
        total += static_cast<long long>(in.w) * in.h;
    }
    // Near the whole screen, clipping saves nothing and the whole frame is played.
    return total * 10 < static_cast<long long>(out.w) * out.h * 9;
}

void FrameRecording::play(SDL_Texture* target, const std::vector<SDL_Rect>* areas) {
    SDL_Renderer* r = renderer_;
    if (target) SDL_SetRenderTarget(r, target);
    if (!areas) {
        SDL_RenderSetClipRect(r, nullptr);
        playCalls(target, nullptr);
    } else {
        for (const SDL_Rect& a : *areas) {
            SDL_RenderSetClipRect(r, &a);
            playCalls(target, &a);
        }
        SDL_RenderSetClipRect(r, nullptr);
    }
    // Swapping hands the old frame's storage back for reuse; begin() clears its contents. The
    // texture count is taken along with it, so that the two describe the same frame.
    last_.swap(commands_);
    lastVerts_.swap(verts_);
    lastIndices_.swap(indices_);
    texturesAtLast_ = texturesMadeCount;
}

bool FrameRecording::blendsOnto(const Command& c, const SDL_Rect& clip) {
    // A translucent picture in the screen's format, tinted or faded or not; the rest (other
    // blend modes) the renderer copies.
    if (c.blend != SDL_BLENDMODE_BLEND || c.a == 0) return false;
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    // The pixels are read directly as 32-bit words, so other formats are turned away before the
    // lock, as are textures that are not streaming, which SDL does not let be locked.
    if (SDL_QueryTexture(c.tex, &format, &access, &w, &h) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
        access != SDL_TEXTUREACCESS_STREAMING)
        return false;
    SDL_RenderFlush(renderer_);  // what is queued lies under the picture
    // A streaming texture of the software renderer is plain memory: locking it copies nothing.
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(c.tex, nullptr, &pixels, &pitch) != 0) return false;
    const PictureRows rows{static_cast<const Uint32*>(pixels), pitch, w, h};
    // blendCopy() declines a scaled copy without touching the surface, so the renderer can still
    // draw it. The texture is unlocked in either case, before SDL uses it again.
    const bool done = blendCopy(surface_, clip, rows, c.hasSrc ? &c.src : nullptr, c.dst, Tint{c.r, c.g, c.b, c.a});
    SDL_UnlockTexture(c.tex);
    return done;
}

void FrameRecording::playCalls(SDL_Texture* target, const SDL_Rect* clip) {
    SDL_Renderer* r = renderer_;
    // What lies under an opaque copy, fill or clear over the whole output is never seen:
    // play from the last such command (the clear under a full-screen backdrop, a fade that
    // has reached black).
    SDL_Rect out{};
    SDL_RenderGetViewport(r, &out);
    size_t start = 0;
    // Searching from the end finds the last covering command, which hides the most. With none
    // found, start stays 0 and everything is played.
    for (size_t i = commands_.size(); i-- > 0;)
        if (hidesAllBelow(commands_[i], out.w, out.h)) {
            start = i;
            break;
        }
    for (size_t i = start; i < commands_.size(); ++i) {
        const Command& c = commands_[i];
        // The recorded state is set before each call because one texture may appear several times
        // with different tints.
        if (c.tex) {
            SDL_SetTextureColorMod(c.tex, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(c.tex, c.a);
            SDL_SetTextureBlendMode(c.tex, c.blend);
        }
        const SDL_Rect* src = c.hasSrc ? &c.src : nullptr;
        const SDL_FRect* dst = c.dst.w < 0.0f ? nullptr : &c.dst;
        switch (c.kind) {
            case Kind::Copy:
                // The direct path writes into surface_, so it is used only without a target
                // texture. The break leaves the switch; when blendsOnto() gives false, the
                // renderer draws the copy.
                if (surface_ && !target && dst && blendsOnto(c, clip ? *clip : out)) break;
                SDL_RenderCopyF(r, c.tex, src, dst);
                break;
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
                    SDL_Rect inClip{};
                    // An invisible fill, or one outside the clip, ends here and spares the flush.
                    // Without a clip, blendFill() itself cuts the box to the surface.
                    if (c.a == 0 || (clip && !SDL_IntersectRect(&box, clip, &inClip))) break;
                    SDL_RenderFlush(r);  // what is queued lies under the box
                    // On false nothing has been drawn yet, and the fill goes on to the renderer
                    // below.
                    if (blendFill(surface_, clip ? inClip : box, c.r, c.g, c.b, c.a)) break;
                }
                SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
                SDL_SetRenderDrawBlendMode(r, opaqueFill(c) ? SDL_BLENDMODE_NONE : c.blend);
                if (c.kind == Kind::Fill) SDL_RenderFillRectF(r, &c.dst);
                else if (c.kind == Kind::Outline) SDL_RenderDrawRectF(r, &c.dst);
                else if (c.kind == Kind::Line) SDL_RenderDrawLineF(r, c.dst.x, c.dst.y, c.dst.w, c.dst.h);
                else if (clip) {  // a clear would ignore the clip: the area is filled as it clears
                    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
                    SDL_RenderFillRect(r, clip);
                }
                else SDL_RenderClear(r);
                break;
            case Kind::Geometry:
                // An untextured mesh blends by the renderer's draw mode, which an earlier fill or
                // line may have changed.
                if (!c.tex) SDL_SetRenderDrawBlendMode(r, c.blend);
                SDL_RenderGeometry(r, c.tex, verts_.data() + c.first, c.count,
                                   c.indexCount > 0 ? indices_.data() + c.firstIndex : nullptr, c.indexCount);
                break;
        }
    }
}

void FrameRecording::flushGraveyard() {
    auto& g = graveyard();
    for (SDL_Texture* t : g) SDL_DestroyTexture(t);
    g.clear();
}

}  // namespace engine::draw
