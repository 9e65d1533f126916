#pragma once
// The body sync both bridges run. Before a step (and before a query) a body whose transform
// moved since the bridge last read it is teleported there, and changed rigidbody settings
// are applied; after a step, each body the world moved writes its pose back to its
// transform. Two stamps keep the walks short:
//   - each body's watch keeps its transform's world stamp from the last read: an equal stamp
//     means an unchanged pose, found without reading the pose;
//   - a SyncStamp keeps Transform::changeStamp() from when every pose was last known to
//     match its transform: while it is current no transform anywhere has changed, and only
//     the bodies with settings need a look.
// A bridge keeps its bodies in an IdTable of Slot and Watch, where
//   Slot has: int id; Ref<GameObject> object; Ref<R> rigidbody (none: a body of plain
//             colliders); PoseMark pose;
//   Watch derives from BodyWatch<R, Settings>;
// and gives the walks these members (the world's own terms stay in the bridge):
//   static Settings settingsOf(const R*);     the settings a body of this rigidbody takes
//   void applySettings(Slot&);
//   void teleport(Slot&, Watch&, glm::vec3, glm::quat);
//   bool movedByWorld(const Watch&) const;     the world moved the body since it was written back
//   void writePose(Slot&, Watch&, Transform&); the world's pose into the transform
//   bool carriesBodyBelow(const GameObject&) const;
//   static constexpr bool kKeepsBodyOfLostRigidbody;  a body whose rigidbody died stays (as a
//             body of plain colliders), or else counts as vanished
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"

namespace engine::physics {

class SyncStamp {
public:
    bool fresh() const { return at_ == Transform::changeStamp(); }
    void take() { at_ = Transform::changeStamp(); }
    void forget() { at_ = kNever; }
    // After the bridge's own writes to transforms, which began at change stamp `before` and
    // moved nothing this stamp watches: current again if it was current before them.
    void keepAcross(std::uint64_t before) {
        if (at_ == before) take();
    }

private:
    static constexpr std::uint64_t kNever = ~std::uint64_t{0};
    std::uint64_t at_ = kNever;
};

// A body's world pose as the bridge last read it from, or wrote it to, its transform.
struct PoseMark {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

template <class R, class Settings>
struct BodyWatch {
    bool dead = false;
    bool withRigidbody = false;  // rigidbody was set (it may have died since)
    // The rigidbody's liveness cell, or the object's for a body of plain colliders; the
    // slot's handles keep it.
    const detail::Life* life = nullptr;
    const R* rigidbody = nullptr;    // read only while life says alive
    Transform* transform = nullptr;  // the object's; read only while the object is alive
    std::uint64_t poseStamp = 0;     // the transform's world stamp when its pose was last read
    Settings applied;

    // The common cases, from the watch alone: a body the sync would leave as it is.
    template <class SettingsOf>
    bool unchanged(bool posesFresh, SettingsOf settingsOf) const {
        if (dead) return true;
        // A live component means a live object: components die before the object they are on.
        if (withRigidbody)
            return life->alive && settingsOf(rigidbody) == applied &&
                   (posesFresh || transform->worldStamp() == poseStamp);
        // A body of plain colliders has no settings of its own, and if its object vanished,
        // the collider sync drops it with its last collider.
        return posesFresh || (life->alive && transform->worldStamp() == poseStamp);
    }
};

// The walks' lists: indices of the live bodies with a rigidbody (the only ones with settings),
// and of those a step can move, in id order. Rebuilt before a walk when bodies or their
// settings changed.
struct BodyLists {
    std::vector<size_t> withRigidbody;
    std::vector<size_t> moving;
    bool stale = true;

    template <class Watch, class Moves>
    void refresh(const std::vector<Watch>& watches, Moves moves) {
        if (!stale) return;
        withRigidbody.clear();
        moving.clear();
        for (size_t i = 0; i < watches.size(); ++i) {
            const Watch& w = watches[i];
            if (w.dead) continue;
            if (w.withRigidbody) withRigidbody.push_back(i);
            if (moves(w)) moving.push_back(i);
        }
        stale = false;
    }
};

// Brings bodies up to date with their transforms and rigidbodies. Returns the ids of bodies
// whose object (or, for a bridge that keeps none, rigidbody) vanished without leaving: the
// bridge drops them.
template <class Bridge, class Table>
void syncBodies(Bridge& bridge, Table& table, const BodyLists& lists, SyncStamp& poses, std::vector<int>& vanished) {
    const bool posesFresh = poses.fresh();
    poses.take();
    auto settingsOf = [](const auto* rb) { return Bridge::settingsOf(rb); };
    auto look = [&](size_t i) {
        auto& slot = table.slot(i);
        auto& w = table.watch(i);
        auto* rb = w.withRigidbody ? slot.rigidbody.get() : nullptr;
        if (!rb) {
            if (posesFresh && !w.withRigidbody) return;
            if (!slot.object || (w.withRigidbody && !Bridge::kKeepsBodyOfLostRigidbody)) {
                vanished.push_back(slot.id);
                return;
            }
        }
        if (Bridge::settingsOf(rb) != w.applied) bridge.applySettings(slot);
        if (posesFresh) return;
        Transform& t = *w.transform;
        const std::uint64_t stamp = t.worldStamp();
        if (stamp == w.poseStamp) return;  // not moved since last read
        w.poseStamp = stamp;
        const glm::vec3 p = t.position();
        const glm::quat q = t.rotation();
        if (p != slot.pose.position || q != slot.pose.rotation) {
            bridge.teleport(slot, w, p, q);
            slot.pose = PoseMark{p, q};
        }
    };
    if (posesFresh) {
        // Only settings can have changed, and only bodies with a rigidbody have any.
        for (size_t i : lists.withRigidbody)
            if (!table.watch(i).unchanged(true, settingsOf)) look(i);
    } else {
        const size_t count = table.size();
        for (size_t i = 0; i < count; ++i)
            if (!table.watch(i).unchanged(false, settingsOf)) look(i);
    }
}

// Writes the poses of bodies the step moved back to their transforms. Such a write moves
// nothing else the bridge watches unless another body sits below the one written, so stamps
// that were current stay current after the writes (frames always: a body's move changes no
// collider's place within its body).
template <class Bridge, class Table>
void writeBackBodies(Bridge& bridge, Table& table, const BodyLists& lists, SyncStamp& poses, SyncStamp& frames) {
    const std::uint64_t before = Transform::changeStamp();
    bool movesOtherBodies = false;
    for (size_t i : lists.moving) {
        auto& w = table.watch(i);
        if (!bridge.movedByWorld(w)) continue;
        auto& slot = table.slot(i);
        if (!slot.object) continue;
        Transform& t = *w.transform;
        bridge.writePose(slot, w, t);
        slot.pose = PoseMark{t.position(), t.rotation()};
        if (!movesOtherBodies && !slot.object->children().empty())
            movesOtherBodies = bridge.carriesBodyBelow(*slot.object);
    }
    frames.keepAcross(before);
    if (!movesOtherBodies) poses.keepAcross(before);
}

}  // namespace engine::physics
