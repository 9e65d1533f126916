/*
 * Resolves each key of an overrides block to a component or an object and hands its values to the
 * SceneBuilder, which writes them. A key is first read as an owner path plus a component type,
 * then as an object path. Keys run in the sorted order of nlohmann's default object, and a lookup
 * sees the results of the keys before it: once "body" has set a new name, the later key "body/arm"
 * finds nothing and the load fails.
 */
#include "engine/scene/prefab_overrides.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/scene/json_pointer.hpp"
#include "engine/scene/scene_builder.hpp"

namespace engine {

namespace {

GameObject* childNamed(GameObject* g, const std::string& name) {
    for (const auto& ch : g->children())
        if (ch->name() == name && !ch->isDestroying()) return ch.get();
    return nullptr;
}

// An object path below base, or from one of the build's roots when base is none.
GameObject* objectAt(SceneBuilder& builder, GameObject* base, const std::string& path) {
    if (path.empty() || path == ".") return base;
    GameObject* cur = base;
    size_t start = 0;
    if (!cur) {
        // With no base, the first part must name a root of this build and the rest is walked from
        // there: "Player/body" finds Player and goes on at index 7.
        size_t slash = path.find('/');
        std::string first = path.substr(0, slash);
        for (GameObject* r : builder.roots())
            if (r->name() == first) {
                cur = r;
                break;
            }
        if (!cur || slash == std::string::npos) return cur;
        start = slash + 1;
    }
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part != ".") cur = childNamed(cur, part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return cur;
}

// derivesFrom lets the name of a base type match, so the first component in the list that fits is
// taken. The transform is tested before the list and wins over it.
Component* componentNamed(GameObject* g, const std::string& typeName) {
    const TypeInfo* t = TypeRegistry::instance().find(typeName);
    if (!g || !t) return nullptr;
    if (g->transform().type() && g->transform().type()->derivesFrom(*t)) return &g->transform();
    for (const auto& c : g->components())
        if (c->type() && c->type()->derivesFrom(*t)) return c.get();
    return nullptr;
}

}  // namespace

void PrefabOverrides::apply(SceneBuilder& builder, GameObject* base, const nlohmann::json& overrides,
                            const std::string& ptr, const BuildSource& src) {
    if (!overrides.is_object()) SceneBuilder::fail(src, ptr, "expected an object of \"path\": {values}");
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        std::string key = it.key();
        std::string kp = pointerJoin(ptr, key);
        if (!it.value().is_object()) SceneBuilder::fail(src, kp, "expected an object of values");
        if (!base && (key.empty() || key == "."))
            SceneBuilder::fail(src, kp, "a scene's overrides address objects by path from a root object");

        bool objectOnly = !key.empty() && key.back() == '/';
        if (objectOnly) key.pop_back();
        if (!objectOnly) {
            size_t slash = key.rfind('/');
            std::string owner = slash == std::string::npos ? std::string() : key.substr(0, slash);
            std::string last = slash == std::string::npos ? key : key.substr(slash + 1);
            // "body/Sprite" gives owner "body" and last "Sprite". At scene level a key without a
            // slash has no owner, so g is null, componentNamed finds nothing and the key is taken
            // as a root object.
            GameObject* g = (owner.empty() && !base) ? nullptr : objectAt(builder, base, owner);
            if (Component* c = componentNamed(g, last)) {
                builder.loadComponentFields(*c, it.value(), kp, src);
                continue;
            }
        }
        GameObject* target = objectAt(builder, base, key);
        if (!target) SceneBuilder::fail(src, kp, "no object or component at '" + it.key() + "'");
        builder.applyObjectFields(*target, it.value(), kp, src, true);
    }
}

}  // namespace engine
