/*
 * Keeps one program-wide list of live world renderers, joined on construction and left on
 * destruction, and resolves sorting layer names to the order numbers kept beside them.
 */
#include "engine/render/world_renderer.hpp"

#include <algorithm>

#include "engine/core/type_registry.hpp"
#include "engine/render/sorting_layers.hpp"

namespace engine {

namespace {
// Never destroyed: components released by static objects at exit still leave it.
std::vector<WorldRenderer*>& worldRenderers() {
    static auto* r = new std::vector<WorldRenderer*>();
    return *r;
}
unsigned long long nextCreation = 0;
}  // namespace

void WorldRenderer::describe(TypeBuilder<WorldRenderer>& t) {
    // Loaded through the setter, because writing the name alone would leave layerOrder_ stale.
    t.property("sortingLayer", &WorldRenderer::sortingLayer, &WorldRenderer::setSortingLayer);
    t.field("orderInLayer", &WorldRenderer::orderInLayer_);
    t.message("setSortingLayer", &WorldRenderer::setSortingLayer);
}

WorldRenderer::WorldRenderer() : creation_(++nextCreation) { worldRenderers().push_back(this); }

WorldRenderer::~WorldRenderer() {
    auto& r = worldRenderers();
    // std::remove keeps the others in order, so the list stays oldest first.
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void WorldRenderer::setSortingLayer(const std::string& name) {
    sortingLayer_ = name;
    layerOrder_ = SortingLayers::order(name);
}

// This is the live list: creating or destroying a renderer while looping over it invalidates the
// iterators.
const std::vector<WorldRenderer*>& WorldRenderer::all() { return worldRenderers(); }

}  // namespace engine
