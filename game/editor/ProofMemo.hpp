#pragma once
// ProofMemo: the states of one level whose outcome some run of the proof has found, by their
// whole-scene digest (engine::CycleWatch), so that a later run that comes to one of them ends
// there: a state goes on alike whatever input led to it once no more input comes. The table
// lives in memory that every process of the proof shares (made before the first copy of a run
// is forked), and fills as runs end; where there are no processes it is plain memory.
// A full table forgets nothing, it only stops learning.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace game {

class ProofMemo {
public:
    // What a state leads to when left alone: a win or a loss so many frames later, or
    // neither ever (the level provably repeats, or stays as it is).
    enum class Leads : std::uint8_t { Win = 1, Loss = 2, Never = 3 };
    struct Known {
        Leads leads = Leads::Never;
        std::uint32_t frames = 0;  // until the win or the loss
    };

    explicit ProofMemo(std::size_t slots = std::size_t(1) << 18);
    ~ProofMemo();
    ProofMemo(const ProofMemo&) = delete;
    ProofMemo& operator=(const ProofMemo&) = delete;

    void remember(std::uint64_t digest, Known known);
    std::optional<Known> recall(std::uint64_t digest) const;

private:
    struct Slot {
        std::atomic<std::uint64_t> key;    // 0: empty
        std::atomic<std::uint64_t> value;  // 0: not written yet
    };
    Slot* slots_ = nullptr;
    std::size_t mask_ = 0;
    std::size_t bytes_ = 0;
    bool mapped_ = false;
};

}  // namespace game
