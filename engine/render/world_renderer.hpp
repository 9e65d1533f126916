#pragma once
// WorldRenderer: base of the components that draw in the world through the main camera
// (SpriteRenderer, ParticleSystem). Carries what the frame sorts by: the sorting layer, the
// order inside the layer and the creation order. Enabling and disabling the component
// shows and hides its drawing; the object stays as it is. Every live one is listed (in
// creation order) for the render module; draw() is only called for active, enabled ones.
#include <SDL.h>

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/render/world_view.hpp"

namespace engine {

template <class T> class TypeBuilder;

struct RenderContext {
    SDL_Renderer* sdl = nullptr;
    WorldView view;
};

class WorldRenderer : public Component {
public:
    static constexpr const char* kTypeName = "WorldRenderer";
    static void describe(TypeBuilder<WorldRenderer>& t);

    WorldRenderer();
    ~WorldRenderer() override;

    const std::string& sortingLayer() const { return sortingLayer_; }
    // Unknown names warn (once per name) and draw as "Default".
    void setSortingLayer(const std::string& name);
    int sortingLayerOrder() const { return layerOrder_; }
    int orderInLayer() const { return orderInLayer_; }
    void setOrderInLayer(int o) { orderInLayer_ = o; }
    unsigned long long creationOrder() const { return creation_; }

    virtual void draw(RenderContext& ctx) = 0;

    // Every live world renderer, oldest first.
    static const std::vector<WorldRenderer*>& all();

private:
    std::string sortingLayer_ = "Default";
    int layerOrder_ = 0;
    int orderInLayer_ = 0;
    unsigned long long creation_ = 0;
};

}  // namespace engine
