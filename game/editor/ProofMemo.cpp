#include "game/editor/ProofMemo.hpp"

#include <new>

#if !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#endif

namespace game {

namespace {

// Digest 0 marks an empty slot; the one state that hashes to it is simply never remembered.
constexpr std::uint64_t kEmpty = 0;
// Probes before giving up on a crowded neighbourhood.
constexpr std::size_t kProbes = 32;

std::uint64_t pack(ProofMemo::Known k) {
    return (static_cast<std::uint64_t>(k.leads) << 32) | k.frames;
}

ProofMemo::Known unpack(std::uint64_t v) {
    return {static_cast<ProofMemo::Leads>(v >> 32), static_cast<std::uint32_t>(v & 0xffffffffu)};
}

}  // namespace

ProofMemo::ProofMemo(std::size_t slots) {
    std::size_t n = 1;
    while (n < slots) n <<= 1;
    mask_ = n - 1;
    bytes_ = n * sizeof(Slot);
    void* p = nullptr;
#if !defined(__EMSCRIPTEN__)
    // Shared with the processes forked later; untouched pages cost nothing.
    p = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED) p = nullptr;
    mapped_ = p != nullptr;
#endif
    if (!p) p = ::operator new(bytes_);
    slots_ = static_cast<Slot*>(p);
    for (std::size_t i = 0; i < n && !mapped_; ++i) new (&slots_[i]) Slot{{kEmpty}, {0}};
    // A fresh mapping reads as zeros: every slot is empty already.
}

ProofMemo::~ProofMemo() {
#if !defined(__EMSCRIPTEN__)
    if (mapped_) {
        munmap(slots_, bytes_);
        return;
    }
#endif
    ::operator delete(slots_);
}

void ProofMemo::remember(std::uint64_t digest, Known known) {
    if (digest == kEmpty) return;
    for (std::size_t i = 0; i < kProbes; ++i) {
        Slot& s = slots_[(digest + i) & mask_];
        std::uint64_t expected = kEmpty;
        if (s.key.compare_exchange_strong(expected, digest) || expected == digest) {
            // The first outcome stays: every run that came here found the same one.
            std::uint64_t none = 0;
            s.value.compare_exchange_strong(none, pack(known));
            return;
        }
    }
}

std::optional<ProofMemo::Known> ProofMemo::recall(std::uint64_t digest) const {
    if (digest == kEmpty) return std::nullopt;
    for (std::size_t i = 0; i < kProbes; ++i) {
        const Slot& s = slots_[(digest + i) & mask_];
        const std::uint64_t key = s.key.load();
        if (key == kEmpty) return std::nullopt;
        if (key != digest) continue;
        const std::uint64_t v = s.value.load();
        if (v == 0) return std::nullopt;
        return unpack(v);
    }
    return std::nullopt;
}

}  // namespace game
