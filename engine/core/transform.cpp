/*
 * Keeps each object's pose relative to its parent and derives the world pose from it on demand.
 * Setters write local values and end in changed(), which marks the cached world data of the object
 * and its descendants stale; readers rebuild it through refreshWorld(), parents first. World
 * setters convert into the parent's space and then use the local setters. Reparenting and sibling
 * moves transfer the owning pointers between the child and root lists held by GameObject and
 * Scene.
 */
#include "engine/core/transform.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.hpp"
#include "engine/core/hook_lists.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/core/scene.hpp"

namespace engine {

void Transform::describe(TypeBuilder<Transform>& t) {
    t.passive();  // a pose: the watch reads it with the body it belongs to
    t.property<glm::vec3>("localPosition", &Transform::localPosition, &Transform::setLocalPosition);
    t.property<glm::vec3>("localScale", &Transform::localScale, &Transform::setLocalScale);
    t.property<glm::vec3>("localEulerAngles", &Transform::localEulerAngles, &Transform::setLocalEulerAngles);
}

void Transform::changed() {
    ++version_;
    ++changeStamp_;
    markWorldStale();
    onTransformChanged();
}

// Relies on a stale transform having only stale descendants. refreshWorld() keeps that true by
// refreshing the parent before it clears a child's flag, so the walk can stop at the first stale
// node.
void Transform::markWorldStale() {
    if (worldStale_) return;  // its descendants are stale already
    worldStale_ = true;
    inverseStale_ = true;
    for (const auto& c : gameObject().children()) c->transform().markWorldStale();
}

void Transform::refreshWorld() const {
    if (!worldStale_) return;
    // Applied to a point from right to left: scale, then rotation, then translation.
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                            glm::scale(glm::mat4(1.0f), localScale_);
    if (const Transform* p = parent()) {
        p->refreshWorld();
        world_ = p->world_ * local;
        worldRotation_ = p->worldRotation_ * localRotation_;
        worldScale_ = p->worldScale_ * localScale_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    worldStale_ = false;
    // The inverse is only marked here; worldToLocal() computes it when someone asks, so
    // drawing-style reads of the matrix alone never pay for it.
    inverseStale_ = true;
    worldStamp_ = ++worldStamps_;
}

void Transform::setLocalPosition(glm::vec3 p) {
    localPosition_ = p;
    changed();
}
void Transform::setLocalRotation(glm::quat q) {
    localRotation_ = q;
    changed();
}
void Transform::setLocalScale(glm::vec3 s) {
    localScale_ = s;
    changed();
}

glm::vec3 Transform::localEulerAngles() const { return glm::degrees(glm::eulerAngles(localRotation_)); }
void Transform::setLocalEulerAngles(glm::vec3 d) { setLocalRotation(glm::quat(glm::radians(d))); }

glm::mat4 Transform::localToWorld() const {
    refreshWorld();
    return world_;
}
glm::mat4 Transform::worldToLocal() const {
    refreshWorld();
    if (inverseStale_) {
        inverse_ = glm::inverse(world_);
        inverseStale_ = false;
    }
    return inverse_;
}

// Needs only the parent's matrix, so reading a position does not rebuild this object's own cache.
glm::vec3 Transform::position() const {
    if (Transform* p = parent()) return glm::vec3(p->localToWorld() * glm::vec4(localPosition_, 1.0f));
    return localPosition_;
}
void Transform::setPosition(glm::vec3 p) {
    if (Transform* par = parent()) setLocalPosition(glm::vec3(par->worldToLocal() * glm::vec4(p, 1.0f)));
    else setLocalPosition(p);
}
glm::quat Transform::rotation() const {
    if (!parent()) return localRotation_;  // the same as the world cache, without making it
    refreshWorld();
    return worldRotation_;
}
void Transform::setRotation(glm::quat q) {
    // World rotation is parent * local, so the local part is the parent's inverse times q, in that
    // order.
    if (Transform* p = parent()) setLocalRotation(glm::inverse(p->rotation()) * q);
    else setLocalRotation(q);
}
// A per-axis product of the local scales up the chain; it does not account for skew from a rotated
// child under an unevenly scaled parent.
glm::vec3 Transform::lossyScale() const {
    refreshWorld();
    return worldScale_;
}

// The delta is along this object's own axes and is turned by its rotation, but not scaled.
void Transform::translate(glm::vec3 delta) { setPosition(position() + rotation() * delta); }
glm::vec3 Transform::transformPoint(glm::vec3 p) const { return glm::vec3(localToWorld() * glm::vec4(p, 1.0f)); }
glm::vec3 Transform::inverseTransformPoint(glm::vec3 p) const {
    return glm::vec3(worldToLocal() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::transformDirection(glm::vec3 d) const { return rotation() * d; }

Transform* Transform::parent() const {
    GameObject* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    GameObject& self = gameObject();
    if (parent && (&parent->gameObject() == &self)) return;
    // Walks up from the new parent; meeting this object means it would become its own ancestor, so
    // the call changes nothing.
    for (Transform* t = parent; t; t = t->parent())
        if (&t->gameObject() == &self) return;  // no cycles
    // The world pose must be read before detaching, while the old parent chain still defines it.
    glm::vec3 wp = position();
    glm::quat wr = rotation();
    glm::vec3 ws = lossyScale();
    std::unique_ptr<GameObject> owned;
    // Ownership passes through this local, so the object stays alive between leaving one list and
    // entering the next.
    self.detachFromParent(owned);
    if (parent) {
        self.parent_ = &parent->gameObject();
        self.scene_ = parent->gameObject().scene_;
        parent->gameObject().children_.push_back(std::move(owned));
    } else {
        self.parent_ = nullptr;
        // An object without a parent goes to the end of the roots of the scene it already belongs
        // to.
        Scene* s = self.scene_;
        s->roots_.push_back(std::move(owned));
    }
    HookLists::changed();
    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
        // World scale 6 under a parent of scale 2 gives local scale 3; an axis where the parent's
        // scale is 0 takes the world value as it is, avoiding a division by zero.
        glm::vec3 ps = parent ? parent->lossyScale() : glm::vec3(1.0f);
        setLocalScale(glm::vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                                ps.z != 0 ? ws.z / ps.z : ws.z));
    }
    self.refreshActive(parent ? parent->gameObject().activeInHierarchy() : true);
    // Needed even when the local values were left alone, since the new parent alone changes the
    // world pose.
    changed();
}

int Transform::childCount() const { return static_cast<int>(gameObject().children().size()); }
Transform* Transform::child(int i) const {
    const auto& ch = gameObject().children();
    if (i < 0 || i >= static_cast<int>(ch.size())) return nullptr;
    return &ch[static_cast<size_t>(i)]->transform();
}

// Follows direct children one name at a time: "a/b" finds child a, then b below it. The first live
// match in sibling order wins, a missing step gives null, and an empty part matches only a child
// with an empty name.
Transform* Transform::find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (const auto& c : cur->gameObject().children())
            if (c->name() == part && !c->isDestroying()) {
                next = &c->transform();
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::root() {
    Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return t;
}

// The const is cast away so that reordering can edit the very list that owns the object, be it the
// parent's children or the scene's roots.
static std::vector<std::unique_ptr<GameObject>>& siblingsOf(GameObject& g) {
    return g.parent() ? const_cast<std::vector<std::unique_ptr<GameObject>>&>(g.parent()->children())
                      : const_cast<std::vector<std::unique_ptr<GameObject>>&>(g.scene()->roots());
}

int Transform::siblingIndex() const {
    auto& sib = siblingsOf(gameObject());
    for (size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == &gameObject()) return static_cast<int>(i);
    return -1;
}

void Transform::setSiblingIndex(int i) {
    auto& sib = siblingsOf(gameObject());
    int cur = siblingIndex();
    if (cur < 0) return;
    // The list holds at least this object, so the upper bound is never below 0.
    i = std::clamp(i, 0, static_cast<int>(sib.size()) - 1);
    auto owned = std::move(sib[static_cast<size_t>(cur)]);
    sib.erase(sib.begin() + cur);
    // The index counts after removal, so it is the final place: moving A to 2 in A B C D leaves B
    // C D, then gives B C A D.
    sib.insert(sib.begin() + i, std::move(owned));
    HookLists::changed();
}

// The oversized index is clamped to the last place.
void Transform::setAsLastSibling() { setSiblingIndex(1 << 30); }

}  // namespace engine
