#pragma once
// Frame recording: the drawing calls of a frame are recorded in order, each with the texture
// and renderer state it was made with, and played onto the renderer when the frame is done.
// A recording equal to the last one played, with no texture made since, would give the same
// pixels, so it is not played again: a screen that does not change costs no drawing (a
// window keeps showing the frame, a capture reads the same pixels). A recording that differs
// from the last one only in some calls, command for command, is played clipped to where those
// calls drew then and draw now (the damage, a few rectangles): clouds drifting over a still
// menu redraw the clouds' pixels, not the screen. The output must then still hold the last frame (a
// window's own picture or a frame texture); end(..., force) plays everything.
// Every drawing call of the engine goes through the functions below. Outside a recording
// they go straight to the renderer.
#include <SDL.h>

#include <vector>

namespace engine::draw {

void copy(SDL_Renderer* r, SDL_Texture* tex, const SDL_Rect* src, const SDL_FRect* dst);
void copyEx(SDL_Renderer* r, SDL_Texture* tex, const SDL_Rect* src, const SDL_FRect* dst, double angleDeg,
            const SDL_FPoint* centre, SDL_RendererFlip flip);
void fillRect(SDL_Renderer* r, const SDL_FRect& rect);
void outlineRect(SDL_Renderer* r, const SDL_FRect& rect);
void line(SDL_Renderer* r, float x1, float y1, float x2, float y2);
void geometry(SDL_Renderer* r, SDL_Texture* tex, const SDL_Vertex* verts, int count, const int* indices,
              int indexCount);
void clear(SDL_Renderer* r);

// Whether fillRect(rect) at the given draw alpha, blended or not, covers every pixel of a
// w x h output opaquely, so that nothing drawn before it can show.
bool fillHidesOutput(const SDL_FRect& rect, Uint8 alpha, int w, int h);

// Textures that a recording may name are destroyed through this: during a recording the
// texture lives until the recording was played. Whoever makes such a texture calls
// textureMade(), so a new texture at an old address is never taken for the old one.
void destroyTexture(SDL_Texture* tex);
void textureMade();

class FrameRecording {
public:
    FrameRecording() = default;
    FrameRecording(const FrameRecording&) = delete;
    FrameRecording& operator=(const FrameRecording&) = delete;
    ~FrameRecording();

    // Starts recording the calls made on r.
    void begin(SDL_Renderer* r);
    // Stops recording; plays the frame into target (none: the renderer's own output) unless
    // it equals the last frame played and force is false. True when it was played.
    bool end(SDL_Texture* target, bool force);
    bool recording() const;
    // The surface the renderer draws onto when it is a software renderer with no target
    // (headless runs, a window's own picture): translucent fills and plain translucent copies
    // of streaming textures are then blended straight onto it (draw::blendFill, blendCopy).
    void drawsOnto(SDL_Surface* surface) { surface_ = surface; }
    // The target keeps no picture from one frame to the next (a page's canvas is cleared once
    // shown): a frame that changed is played whole, never only where it changed.
    void playsWholeFrames(bool whole) { whole_ = whole; }
    // Drops what was last played (the renderer or its output changed).
    void forget() { last_.clear(); lastVerts_.clear(); lastIndices_.clear(); }
    // The part of the output the last end() played, in output pixels (the whole output when
    // it played everything; empty when it played nothing).
    const SDL_Rect& played() const { return played_; }

    enum class Kind : Uint8 { Copy, CopyEx, Fill, Outline, Line, Geometry, Clear };
    struct Command {
        Kind kind = Kind::Clear;
        SDL_Texture* tex = nullptr;
        bool hasSrc = false, hasCentre = false;
        SDL_Rect src{};
        SDL_FRect dst{};
        double angle = 0.0;
        SDL_FPoint centre{};
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        Uint8 r = 0, g = 0, b = 0, a = 0;  // texture modulation, or the draw colour
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        int first = 0, count = 0, firstIndex = 0, indexCount = 0;  // geometry in the pools
        bool operator==(const Command& o) const;
    };
    void add(const Command& c, const SDL_Vertex* verts = nullptr, const int* indices = nullptr);

private:
    // Plays the calls into target, whole or once clipped to each area.
    void play(SDL_Texture* target, const std::vector<SDL_Rect>* areas);
    void playCalls(SDL_Texture* target, const SDL_Rect* clip);
    // Blends a copy onto surface_ within clip; false when the renderer must make it.
    bool blendsOnto(const Command& c, const SDL_Rect& clip);
    // Where this recording differs from the last one played, as at most kMaxAreas rectangles;
    // false when it must be played whole (another sequence of calls, new textures, a clear,
    // most of the output changed).
    static constexpr size_t kMaxAreas = 6;
    bool damage(const SDL_Rect& out, std::vector<SDL_Rect>& areas) const;
    void flushGraveyard();

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    bool whole_ = false;
    std::vector<Command> commands_, last_;
    std::vector<SDL_Vertex> verts_, lastVerts_;
    std::vector<int> indices_, lastIndices_;
    unsigned long long texturesAtLast_ = 0;
    SDL_Rect played_{};
};

}  // namespace engine::draw
