#pragma once
// CycleWatch: tells, after each frame, whether a running scene can still change in a way that
// matters, so that a long run that waits for nothing (a level left alone) may end early.
//
// It holds when nothing is still to come from outside (scripted input, a scene load; no
// verdict is given in a frame with a queued destroy or start) and the scene's moving bodies
// provably repeat: the bodies that are not
// static ("movers") are grouped by the boxes they have swept since the watch began (each
// collider's box, grown by what its components sense around it); every group's whole state
// must come back bit for bit, and the kMinMatch frames after it must equal those one period
// earlier too. Static bodies are read in full every kStaticsEvery frames and must not change;
// the verdict is given only in such a frame. A group that keeps to its box cannot meet
// another, and a deterministic state that repeats repeats for ever, so what has not happened
// in one period never will. A still scene is the special case of a period in which nothing
// moves.
//
// Frames are compared by a 64-bit hash of those bytes: a false repeat would need kMinMatch + 1
// frames in a row to collide.
//
// A group's state is everything the engine can see that decides its next steps: each body's
// pose, speeds, awake flag, fixtures (shape, material, broad-phase box) and its object's local
// transform; the contacts touching the group in the world's order with their manifolds and
// impulses; the routines and calls its components have pending (time left rounded to a
// microsecond: every time in a run is a multiple of 1/300 s, far above the rounding drift, and
// due times are compared with a 1e-9 margin); running tweens on its objects; what the policy
// adds for its components; and the fixed-step phase of the clock. Static bodies must not change
// at all. kMinMatch frames of equal history (more than 0.5 s) make a body's hidden sleep timer
// equal too: Box2D puts an island to sleep once every body in it has been below its speed
// limits for 0.5 s, so the timer is decided by what the last 0.5 s showed (or no longer matters).
// Not seen: the shape of Box2D's broad-phase tree, which decides only the order in which pairs
// that begin touching in the same step are listed; a static body changed and put back between
// two reads (nothing passive moves one).
//
// Every component of the scene must be known: each type says in its describe() whether it is
// passive (drawing, interface, sound, colliders and bodies, whose state is read from the
// physics worlds; the game's counters, views and tapped-only pieces) or an actor on its body,
// and which of its fields are that actor's state (TypeBuilder::passive, actor, watch);
// animators count as passive while they move nothing. A component of a type that says
// neither, or an actor that is not on a mover, means no verdict.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/physics2d/world_image2d.hpp"

namespace engine {

class Component;
class GameObject;
class Rigidbody;
class Animator;

enum class WatchRole : unsigned char;

class CycleWatch {
public:
    // Frames in a row that must equal those one period earlier (0.6 s).
    static constexpr int kMinMatch = 36;
    // Frames between two reads of the static bodies' poses and fixtures (one clock cycle).
    static constexpr int kStaticsEvery = 6;

    CycleWatch();
    ~CycleWatch();
    CycleWatch(const CycleWatch&) = delete;
    CycleWatch& operator=(const CycleWatch&) = delete;

    // Call after each frame. True once nothing can change any more.
    bool observe();
    // Why the last observe() said no, in plain words.
    const std::string& reason() const { return reason_; }

    // Digests of the state the last observe() read, to tell runs of one scene apart or find
    // where one comes back to a state another was in: `movers` covers the moving bodies (all
    // the watch reads of them, the contacts that touch them and the clock's phase), `scene`
    // that and which bodies and actors there are. Two frames with equal digests go on alike
    // while nothing comes from outside, but for the order in which the solver meets the
    // contacts of a step (the digests take contacts by their bodies, not in the world's order,
    // which follows the broad-phase tree): a matter of rounding.
    // Computed only when asked for, and given only for a frame whose whole state observe()
    // could read with no start or destroy queued.
    void setDigests(bool on) { digests_ = on; }
    bool hasDigests() const { return digestValid_; }
    std::uint64_t moversDigest() const { return moversDigest_; }
    std::uint64_t sceneDigest() const { return sceneDigest_; }
    // Which bodies and actors there are (the static bodies, the movers, the actors, by id).
    std::uint64_t structureDigest() const { return structureDigest_; }

private:
    struct Box {
        float x0, y0, x1, y1;
    };
    struct Mover {
        int id = 0;
        const GameObject* object = nullptr;
        float reach = 0.0f;
        std::string state;
        Box swept{};
        bool hasBox = false;
    };
    struct GroupHistory {
        std::vector<std::uint64_t> hashes;  // of each frame's state, from the group's first frame
        std::unordered_multimap<std::uint64_t, int> seen;
        int period = 0;   // candidate period in frames; 0: none yet
        int matched = 0;  // frames in a row equal to the frame one period earlier (after the first)
        bool proven = false;
    };

    bool classify();
    void restart(const std::string& why);
    bool collectMovers(std::string& structure, std::string* statics);
    bool addScheduled();
    bool addTweens();
    void makeDigests();
    int moverOf(const GameObject* g) const;
    void step(GroupHistory& h, const std::string& state);

    std::string reason_;

    // The scene as last classified (redone when the hook lists change).
    unsigned long long classifiedAt_ = ~0ull;
    bool classifiedOk_ = false;
    std::string classifyReason_;
    std::vector<const Component*> actors_;
    std::unordered_map<const Component*, WatchRole> roles_;
    std::vector<const Rigidbody*> bodies3d_;
    std::vector<const Animator*> animators_;
    std::string actorKey_;

    std::vector<Mover> movers_;
    WorldImage2D world2d_;  // buffers reused from frame to frame
    std::vector<ContactImage2D> contacts2d_;
    std::string statics_, lastStatics_;  // actors and body ids, this frame and the last
    std::string staticDetail_, lastStaticDetail_;  // static bodies' poses and fixtures, as last read
    std::unordered_map<int, Box> swept_;  // by body id, since the window's start
    std::unordered_map<std::string, GroupHistory> groups_;

    bool digests_ = false;
    bool digestValid_ = false;
    std::uint64_t moversDigest_ = 0, sceneDigest_ = 0, structureDigest_ = 0;
    std::string digestBytes_;
    std::vector<const ContactImage2D*> digestContacts_;
};

}  // namespace engine
