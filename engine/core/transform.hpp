#pragma once
// Transform: local position, rotation and scale of a GameObject, relative to its parent,
// and the derived world values. World values are cached: a change of local values marks the
// transform and its descendants stale, and the next world read recomputes them from the
// nearest fresh ancestor down, so reads cost nothing while nothing moves. The hierarchy itself (parent, ordered children) lives in
// GameObject; these accessors forward to it. Interface objects carry a RectTransform
// (engine/ui/rect_transform.hpp), which derives from this class.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <cstdint>
#include <string>

#include "engine/core/component.hpp"

namespace engine {

class Transform : public Component {
public:
    static constexpr const char* kTypeName = "Transform";
    static void describe(TypeBuilder<Transform>& t);

    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const { return localRotation_; }
    glm::vec3 localScale() const { return localScale_; }
    virtual void setLocalPosition(glm::vec3 p);
    void setLocalRotation(glm::quat q);
    void setLocalScale(glm::vec3 s);
    // Euler angles in degrees (x, y, z applied as in a 2D game: z is the screen rotation).
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 position() const;
    void setPosition(glm::vec3 p);
    glm::quat rotation() const;
    void setRotation(glm::quat q);
    glm::vec3 lossyScale() const;
    glm::mat4 localToWorld() const;
    glm::mat4 worldToLocal() const;

    // Moves along the object's own axes: rotation applies, scale does not.
    void translate(glm::vec3 delta);
    glm::vec3 transformPoint(glm::vec3 p) const;
    glm::vec3 inverseTransformPoint(glm::vec3 p) const;
    glm::vec3 transformDirection(glm::vec3 d) const;

    Transform* parent() const;
    // Keeps the world pose when worldPositionStays, as a scene editor would.
    void setParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* child(int i) const;
    // Direct child by name; "a/b" walks down. None when absent (inactive children count).
    Transform* find(const std::string& path) const;
    Transform* root();
    int siblingIndex() const;
    void setSiblingIndex(int i);
    void setAsLastSibling();

    // Bumped on every change of this transform's local values; physics bridges compare
    // world poses instead, so parent moves are seen too.
    unsigned version() const { return version_; }
    // Bumped on every change of any transform's local values or parent: equal stamps mean no
    // world pose anywhere has changed in between.
    static std::uint64_t changeStamp() { return changeStamp_; }
    // Changes whenever this transform's world pose may have changed (its own or an ancestor's
    // change); equal values mean the world matrix, rotation and scale are as they were.
    std::uint64_t worldStamp() const {
        if (worldStale_) refreshWorld();
        return worldStamp_;
    }

protected:
    virtual void onTransformChanged() {}
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    unsigned version_ = 0;

private:
    void changed();         // local values or parent changed
    void markWorldStale();  // this transform and every descendant
    void refreshWorld() const;

    // World cache; a stale transform's descendants are all stale too. The flag and the stamp
    // share a cache line: bridges read both for every body each step.
    mutable bool worldStale_ = true;
    mutable bool inverseStale_ = true;
    mutable std::uint64_t worldStamp_ = 0;
    mutable glm::mat4 world_{1.0f};
    mutable glm::mat4 inverse_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 worldScale_{1.0f};
    static inline std::uint64_t changeStamp_ = 0;
    static inline std::uint64_t worldStamps_ = 0;
};

}  // namespace engine
