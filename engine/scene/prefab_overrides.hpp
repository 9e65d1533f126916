#pragma once
// PrefabOverrides: applies an "overrides" block to objects that were just built from a prefab
// or an included scene part. Each key addresses an object or a component by path:
//   "."                  the prefab's root object itself (prefab entries only)
//   "body/arm"           an object below the root (or, at scene level, a path from a root object)
//   "CharactorAction"    a component of the root, by type name
//   "body/Sprite"        a component of the object "body"
//   "body/Sprite/"       a trailing '/' forces an object path (for a child named like a type)
// An object's value sets its own keys (name, tag, layer, active, transform, rect) and may add
// components and children; a component's value sets described fields. A component name wins
// over a child of the same name. Only objects of the current build can be overridden.
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {

class GameObject;
class SceneBuilder;
struct BuildSource;

class PrefabOverrides {
public:
    // base: the prefab instance's root, or none for a scene's overrides (paths then start at
    // the root objects this build made).
    static void apply(SceneBuilder& builder, GameObject* base, const nlohmann::json& overrides,
                      const std::string& ptr, const BuildSource& src);
};

}  // namespace engine
