#pragma once
// The collider sync both bridges run before a step: a collider's shape in the world is
// described again only when what it is made from changed, which is
//   - its own fields: one block of its memory (offset or centre, trigger flag, material),
//     compared byte for byte, and the shape fields it names (a box's sides, a radius);
//   - its frame in the body that carries it: the collider object's world stamp covers every
//     transform from the collider up to the body and above.
// A collider whose shape answers to both is "settled": the walk passes it after a compare of
// its watch alone. Anything that changes the collider's shape in the world, or the body it
// is on, unsettles it, and so does the collider's destructor: while settled, it is alive.
// A bridge keeps its colliders in an IdTable of Slot and ColliderWatch, where
//   Slot has: int id; bool dead; Ref<C> collider; int carrier (its body's id, -1: none yet);
//             int frameCarrier (the body frame was computed for); glm::mat4 frame;
// and walks them with BridgeModule::syncColliders (bridge_module.hpp), which names what else
// it asks of the bridge.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/body_sync.hpp"
#include "engine/physics/bridge_link.hpp"
#include "engine/physics/frames.hpp"

namespace engine::physics {

// Bits, not values: a field set to NaN, or from 0 to -0, is a change too. memcpy rather than
// std::bit_cast: the browser build's library predates it; both become a register move.
inline std::uint32_t floatBits(float x) {
    std::uint32_t u;
    std::memcpy(&u, &x, sizeof u);
    return u;
}

// A collider's fields as last checked. Compared byte for byte: equal bytes and an unchanged
// frame mean an unchanged shape (a padding byte that changed would only cost a full look).
template <size_t kBlock, size_t kShapes>
struct ColliderWatch {
    const Component* settled = nullptr;  // the collider, while settled
    Transform* transform = nullptr;      // the collider object's; read only while the collider is alive
    std::uint64_t frameStamp = 0;        // the collider object's world stamp when frame was computed (0: never)
    const unsigned char* block = nullptr;     // the collider's field block
    std::array<const float*, kShapes> shape{};  // the collider's shape fields
    unsigned char blockCopy[kBlock]{};
    float shapeCopy[kShapes]{};

    void take() {
        std::memcpy(blockCopy, block, kBlock);
        for (size_t i = 0; i < kShapes; ++i) shapeCopy[i] = *shape[i];
    }
    // A fixed-size compare: the compiler does it in a few wide loads, no call. The shape
    // fields are read through the addresses the collider gave: no call in the walk either.
    [[gnu::always_inline]] bool sameFields() const {
        if (std::memcmp(blockCopy, block, kBlock) != 0) return false;
        std::uint32_t diff = 0;
        for (size_t i = 0; i < kShapes; ++i) diff |= floatBits(shapeCopy[i]) ^ floatBits(*shape[i]);
        return diff == 0;
    }
    [[gnu::always_inline]] bool settledUnchanged(bool framesFresh) const {
        return settled && sameFields() && (framesFresh || transform->worldStamp() == frameStamp);
    }
};

// The table's side of a collider joining: a new slot linked to it (its place in the world is
// for the bridge to find).
template <class Table, class C>
int enterCollider(Table& table, C& c, BridgeLink& link, unsigned long long serial, const unsigned char* block) {
    auto [slot, w] = table.add();
    link.set(slot.id, serial);
    slot.collider = Ref(&c);
    w.transform = &c.gameObject().transform();
    w.block = block;
    w.shape = c.shapeFields();
    return slot.id;
}

// The slot of a collider that leaves, its link cleared; none when it had none here.
template <class Table>
auto leavingCollider(Table& table, BridgeLink& link, unsigned long long serial) -> decltype(table.find(0)) {
    if (!link.in(serial)) return nullptr;
    auto* slot = table.find(link.id);
    link.clear();
    return slot;
}

// Empties the slot of a collider that left or vanished; compaction removes it.
template <class Table, class Slot>
void dropCollider(Table& table, Slot& slot) {
    slot.collider.reset();
    auto& w = table.watchOf(slot);
    w.settled = nullptr;
    w.transform = nullptr;
    table.drop(slot);
}

// The ids of the colliders on obj or below it, in id order (a rigidbody that joins takes them).
template <class Table>
std::vector<int> collidersBelow(const Table& table, const GameObject& obj) {
    std::vector<int> ids;
    for (const auto& slot : table)
        if (auto* c = slot.collider.get(); c && isSelfOrBelow(&c->gameObject(), &obj)) ids.push_back(slot.id);
    return ids;
}

}  // namespace engine::physics
