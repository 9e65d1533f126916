/*
 * Defines what needs GameObject complete: destroying the owned roots and listing them as
 * non-owning pointers.
 */
#include "engine/core/scene.hpp"

#include "engine/core/game_object.hpp"

namespace engine {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> out;
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

}  // namespace engine
