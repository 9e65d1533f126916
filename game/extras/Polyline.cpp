/*
 * Registers the point list of each component under the field name "nodes", nothing more.
 */
#include "game/extras/Polyline.hpp"

#include "engine/core/type_registry.hpp"

namespace game {

void Polyline::describe(engine::TypeBuilder<Polyline>& t) { t.field("nodes", &Polyline::nodes); }

void Terrain2D::describe(engine::TypeBuilder<Terrain2D>& t) { t.field("nodes", &Terrain2D::nodes); }

}  // namespace game
