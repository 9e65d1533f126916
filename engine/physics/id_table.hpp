#pragma once
// IdTable: the slots a physics bridge keeps for its bodies or its colliders, found by id. The
// physics world's user data holds these ids, never pointers, so nothing the world reports
// can outlive what it names. Ids only grow and slots are appended, so the slots stay in id
// order: every walk visits them in the order they were made (as the world's own lists would
// be rebuilt), and a lookup is a binary search. A dropped slot is marked dead and removed by
// compact(), which the bridge calls where no slot reference is held (the start of a step).
// Beside each slot a watch of the same index holds what the per-step walks read, so a walk
// over unchanged slots is one pass over contiguous memory.
// Slot needs `int id` and `bool dead`; Watch is any default-constructible value.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine::physics {

template <class Slot, class Watch>
class IdTable {
public:
    struct Added {
        Slot& slot;
        Watch& watch;
    };
    // A new slot with the next id, at the end. References to other slots may move.
    Added add() {
        Slot& slot = slots_.emplace_back();
        Watch& watch = watch_.emplace_back();
        slot.id = next_++;
        return {slot, watch};
    }

    Slot* find(int id) {
        auto it = std::lower_bound(slots_.begin(), slots_.end(), id, [](const Slot& s, int i) { return s.id < i; });
        return (it != slots_.end() && it->id == id && !it->dead) ? &*it : nullptr;
    }
    const Slot* find(int id) const { return const_cast<IdTable*>(this)->find(id); }

    // Marks the slot dead; its watch stays until compact().
    void drop(Slot& slot) {
        slot.dead = true;
        ++dead_;
    }
    // Removes the dead slots and their watches together, keeping both in id order; false
    // when there were none.
    bool compact() {
        if (dead_ == 0) return false;
        size_t kept = 0;
        for (size_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i].dead) continue;
            if (kept != i) {
                slots_[kept] = std::move(slots_[i]);
                watch_[kept] = std::move(watch_[i]);
            }
            ++kept;
        }
        slots_.resize(kept);
        watch_.resize(kept);
        dead_ = 0;
        return true;
    }

    size_t size() const { return slots_.size(); }  // dead slots included
    size_t live() const { return slots_.size() - dead_; }
    Slot& slot(size_t i) { return slots_[i]; }
    const Slot& slot(size_t i) const { return slots_[i]; }
    Watch& watch(size_t i) { return watch_[i]; }
    const Watch& watch(size_t i) const { return watch_[i]; }
    Watch& watchOf(const Slot& s) { return watch_[indexOf(s)]; }
    size_t indexOf(const Slot& s) const { return static_cast<size_t>(&s - slots_.data()); }
    const std::vector<Watch>& watches() const { return watch_; }

    auto begin() { return slots_.begin(); }
    auto end() { return slots_.end(); }
    auto begin() const { return slots_.begin(); }
    auto end() const { return slots_.end(); }

private:
    std::vector<Slot> slots_;
    std::vector<Watch> watch_;
    int next_ = 1;
    size_t dead_ = 0;
};

}  // namespace engine::physics
