#include "engine/app/cycle_watch.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <set>
#include <string_view>
#include <tuple>
#include <utility>

#include "engine/anim/animator.hpp"
#include "engine/app/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/hook_lists.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/input/input.hpp"
#include "engine/physics2d/collider2d.hpp"
#include "engine/physics2d/physics2d.hpp"
#include "engine/physics2d/rigidbody2d.hpp"
#include "engine/physics3d/collider.hpp"
#include "engine/physics3d/rigidbody.hpp"
#include "engine/tween/tween_module.hpp"

namespace engine {

namespace {

template <class T> void putCycleBytes(std::string& out, const T& v) {
    char b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    out.append(b, sizeof(T));
}

// Times rounded to a microsecond (see the header: run times are multiples of 1/300 s).
long long microseconds(double t) { return std::llround(t * 1e6); }

// Beyond its colliders a body's broad-phase box reaches Box2D's margin plus four steps of
// motion; this keeps two movers that never come this close from ever making a contact.
constexpr float kContactMargin = 0.25f;

WatchRole roleOf(const Component& c) { return c.type() ? c.type()->watchRole : WatchRole::Unknown; }

// An animator moves nothing when its state keys no position or scale, fires no events and
// cannot leave by a trigger that is set or by ending into another state.
bool animatorStill(const Animator& a) {
    const AnimState* s = a.findState(a.currentState());
    if (!s) return true;
    if (!s->position.empty() || !s->scale.empty() || !s->events.empty()) return false;
    if (!s->loop && !s->next.empty()) return false;
    for (const auto& t : a.transitions)
        if ((t.from == "any" || t.from == a.currentState()) && a.hasTrigger(t.trigger)) return false;
    return true;
}

}  // namespace

CycleWatch::CycleWatch() = default;
CycleWatch::~CycleWatch() = default;

bool CycleWatch::classify() {
    const unsigned long long stamp = HookLists::stamp();
    if (stamp == classifiedAt_) return classifiedOk_;
    classifiedAt_ = stamp;
    classifiedOk_ = true;
    classifyReason_.clear();
    actors_.clear();
    roles_.clear();
    bodies3d_.clear();
    animators_.clear();
    actorKey_.clear();
    // Inactive objects too: something passive may switch them on.
    for (GameObject* root : Engine::instance().rootObjects()) {
        root->visit([&](GameObject& g) {
            for (const auto& comp : g.components()) {
                const Component& c = *comp;
                const WatchRole role = roleOf(c);
                roles_[&c] = role;
                if (role == WatchRole::Actor) {
                    actors_.push_back(&c);
                    putCycleBytes(actorKey_, &c);
                } else if (role == WatchRole::Unknown && classifiedOk_) {
                    classifiedOk_ = false;
                    classifyReason_ = "a " + c.typeName() + " on '" + g.path() + "' is not known to the watch";
                }
                if (const auto* rb = dynamic_cast<const Rigidbody*>(&c)) bodies3d_.push_back(rb);
                if (const auto* an = dynamic_cast<const Animator*>(&c)) animators_.push_back(an);
            }
            return true;
        });
    }
    return classifiedOk_;
}

int CycleWatch::moverOf(const GameObject* g) const {
    for (; g; g = g->parent())
        for (size_t i = 0; i < movers_.size(); ++i)
            if (movers_[i].object == g) return static_cast<int>(i);
    return -1;
}

bool CycleWatch::collectMovers(std::string& structure, std::string* statics) {
    movers_.clear();
    if (!Physics2D::image(world2d_, statics != nullptr)) return true;
    putCycleBytes(structure, world2d_.gravity);
    for (const BodyImage2D& b : world2d_.bodies) {
        if (b.isStatic) {
            putCycleBytes(structure, b.id);
            if (statics) *statics += b.state;
            continue;
        }
        Mover mv;
        mv.id = b.id;
        mv.object = b.object;
        mv.state = b.state;
        if (mv.object) {
            const Transform& t = mv.object->transform();
            putCycleBytes(mv.state, t.localPosition());
            putCycleBytes(mv.state, t.localRotation());
            putCycleBytes(mv.state, t.localScale());
        }
        if (b.hasBox) {
            mv.swept = {b.box.x, b.box.y, b.box.z, b.box.w};
            mv.hasBox = true;
        }
        movers_.push_back(std::move(mv));
    }
    return true;
}

bool CycleWatch::addScheduled() {
    for (const Engine::Scheduled& s : Engine::instance().scheduled()) {
        auto it = roles_.find(s.owner);
        if (it == roles_.end()) {
            reason_ = "'" + s.name + "' is pending on a component outside the scene";
            return false;
        }
        if (it->second == WatchRole::Passive) continue;
        const int m = moverOf(&s.owner->gameObject());
        if (m < 0) {
            reason_ = "'" + s.name + "' is pending on " + s.owner->typeName() + ", which is on no moving body";
            return false;
        }
        std::string& out = movers_[static_cast<size_t>(m)].state;
        out += s.name;
        putCycleBytes(out, microseconds(s.remaining));
        putCycleBytes(out, microseconds(s.period));
        putCycleBytes(out, s.invoke);
        putCycleBytes(out, s.unscaled);
    }
    return true;
}

bool CycleWatch::addTweens() {
    auto* tweens = Engine::instance().module<tween::TweenModule>();
    if (!tweens) return true;
    for (const tween::TweenModule::Running& r : tweens->running()) {
        int mover = -1;
        bool onMovers = !r.objects.empty();
        for (const GameObject* g : r.objects) {
            const int m = moverOf(g);
            if (m < 0 || (mover >= 0 && m != mover)) onMovers = false;
            mover = m;
        }
        if (onMovers && !r.opaqueCallback) {
            movers_[static_cast<size_t>(mover)].state += r.state;
            continue;
        }
        // Off the movers a tween may only move pictures: no callbacks, no collider below.
        bool pictures = !r.opaqueCallback && !r.callbacks;
        for (const GameObject* g : r.objects) {
            if (!pictures || !g) break;
            auto* og = const_cast<GameObject*>(g);
            pictures = og->getComponentsInChildren<Collider2D>(true).empty() &&
                       og->getComponentsInChildren<Collider>(true).empty();
        }
        if (!pictures) {
            reason_ = "a tween runs that may reach a body";
            return false;
        }
    }
    return true;
}

void CycleWatch::restart(const std::string& why) {
    groups_.clear();
    swept_.clear();
    statics_.clear();
    reason_ = why;
}

void CycleWatch::step(GroupHistory& h, const std::string& state) {
    const int n = static_cast<int>(h.hashes.size());
    const std::uint64_t hash = std::hash<std::string_view>{}(state);
    if (h.period > 0) {
        if (h.hashes[static_cast<size_t>(n - h.period)] == hash) {
            if (++h.matched >= kMinMatch) h.proven = true;
        } else {
            h.period = h.matched = 0;
            h.proven = false;
        }
    }
    if (h.period == 0) {
        int latest = -1;
        auto [from, to] = h.seen.equal_range(hash);
        for (auto it = from; it != to; ++it) latest = std::max(latest, it->second);
        if (latest >= 0) {
            h.period = n - latest;
            h.matched = 0;
        }
    }
    h.seen.emplace(hash, n);
    h.hashes.push_back(hash);
}

void CycleWatch::makeDigests() {
    const Clock& clock = Engine::instance().clock();
    digestBytes_.clear();
    putCycleBytes(digestBytes_, microseconds(clock.accumulator));
    putCycleBytes(digestBytes_, clock.timeScale);
    putCycleBytes(digestBytes_, clock.fixedDeltaTime);
    for (const Mover& mv : movers_) digestBytes_ += mv.state;
    // Contacts by their bodies and state, not in the world's order: that order follows the
    // broad-phase tree, whose shape differs between runs that removed the same blocks at
    // different times (or others far away), and it decides only the order in which the
    // solver meets the contacts of one step, a matter of rounding.
    Physics2D::imageContacts(contacts2d_);
    digestContacts_.clear();
    for (const ContactImage2D& c : contacts2d_)
        if (!c.staticA || !c.staticB) digestContacts_.push_back(&c);
    std::sort(digestContacts_.begin(), digestContacts_.end(), [](const ContactImage2D* a, const ContactImage2D* b) {
        return std::tie(a->bodyA, a->bodyB, a->state) < std::tie(b->bodyA, b->bodyB, b->state);
    });
    for (const ContactImage2D* c : digestContacts_) digestBytes_ += c->state;
    moversDigest_ = std::hash<std::string_view>{}(digestBytes_);
    // statics_ lists the actors, the static bodies and the movers by id.
    structureDigest_ = std::hash<std::string_view>{}(statics_);
    sceneDigest_ = moversDigest_ ^ (structureDigest_ * 0x9E3779B97F4A7C15ull);
    digestValid_ = true;
}

bool CycleWatch::observe() {
    reason_.clear();
    digestValid_ = false;
    Engine& engine = Engine::instance();
    auto no = [&](std::string why) {
        restart(why);
        return false;
    };
    if (!Input::scriptFinished()) return no("scripted input is still to play");
    if (engine.scenes().hasPendingLoad() || engine.scenes().switchPending()) return no("a scene load is pending");
    // A queued start or destroy gives no verdict in this frame but keeps the window: what it
    // does to a passive component cannot matter, and a body or actor it adds or removes
    // changes the scene's structure below, which starts a new window.
    const bool queued = engine.destroysOrStartsPending();
    if (!classify()) return no(classifyReason_);
    for (const Rigidbody* rb : bodies3d_)
        if (!rb->isKinematic && !rb->isSleeping()) return no("the 3D body of '" + rb->gameObject().path() + "' is awake");

    // Reused buffers: which bodies and actors there are is compared whole with the last
    // frame's; what the static bodies are (pose, fixtures) every kStaticsEvery frames, and a
    // verdict is given only in such a frame.
    std::swap(statics_, lastStatics_);
    statics_.clear();
    putCycleBytes(statics_, actorKey_.size());
    statics_ += actorKey_;
    const bool detailNow = engine.clock().frameCount % kStaticsEvery == 0;
    if (detailNow) {
        std::swap(staticDetail_, lastStaticDetail_);
        staticDetail_.clear();
    }
    collectMovers(statics_, detailNow ? &staticDetail_ : nullptr);
    if (detailNow && staticDetail_ != lastStaticDetail_) {
        restart("a static body changed");
        return false;
    }
    for (const Animator* a : animators_) {
        if (animatorStill(*a)) continue;
        const int m = moverOf(&a->gameObject());
        if (m < 0) return no("the animator of '" + a->gameObject().path() + "' moves something");
        std::string& out = movers_[static_cast<size_t>(m)].state;
        out += a->currentState();
        putCycleBytes(out, a->stateTime());
    }
    for (const Component* c : actors_) {
        const int m = moverOf(&c->gameObject());
        if (m < 0) return no("a " + c->typeName() + " acts on '" + c->gameObject().path() + "', which is no moving body");
        Mover& mv = movers_[static_cast<size_t>(m)];
        putCycleBytes(mv.state, c->enabled());
        for (const auto& part : c->type()->watchState) part(*c, mv.state);
        mv.reach = std::max(mv.reach, c->type()->watchReach);
    }
    if (!addScheduled() || !addTweens()) return no(reason_);

    for (const Mover& mv : movers_) putCycleBytes(statics_, mv.id);
    if (digests_ && !queued) makeDigests();
    if (statics_ != lastStatics_) {
        // A new window begins with this frame's scene.
        groups_.clear();
        swept_.clear();
        reason_ = "the scene's bodies or actors changed";
        return false;
    }

    // Swept boxes, grown by the contact margin and what each mover's actors sense.
    for (const Mover& mv : movers_) {
        if (!mv.hasBox) continue;
        const float g = kContactMargin + mv.reach;
        const Box now{mv.swept.x0 - g, mv.swept.y0 - g, mv.swept.x1 + g, mv.swept.y1 + g};
        auto [it, fresh] = swept_.try_emplace(mv.id, now);
        if (!fresh)
            it->second = {std::min(it->second.x0, now.x0), std::min(it->second.y0, now.y0),
                          std::max(it->second.x1, now.x1), std::max(it->second.y1, now.y1)};
    }
    // Groups: movers whose swept boxes meet, joined transitively.
    const size_t n = movers_.size();
    std::vector<size_t> parent(n);
    std::iota(parent.begin(), parent.end(), 0);
    auto findRoot = [&](size_t i) {
        while (parent[i] != i) i = parent[i] = parent[parent[i]];
        return i;
    };
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            auto a = swept_.find(movers_[i].id), b = swept_.find(movers_[j].id);
            if (a == swept_.end() || b == swept_.end()) continue;
            const Box &p = a->second, &q = b->second;
            if (p.x0 <= q.x1 && q.x0 <= p.x1 && p.y0 <= q.y1 && q.y0 <= p.y1) parent[findRoot(i)] = findRoot(j);
        }
    std::vector<std::string> keys(n), states(n);
    std::unordered_map<int, size_t> groupById;
    const Clock& clock = engine.clock();
    for (size_t i = 0; i < n; ++i) {
        const size_t r = findRoot(i);
        if (states[r].empty()) {
            putCycleBytes(states[r], queued);
            putCycleBytes(states[r], microseconds(clock.accumulator));
            putCycleBytes(states[r], clock.timeScale);
            putCycleBytes(states[r], clock.fixedDeltaTime);
        }
        putCycleBytes(keys[r], movers_[i].id);
        states[r] += movers_[i].state;
        groupById[movers_[i].id] = r;
    }
    Physics2D::imageContacts(contacts2d_);
    for (const ContactImage2D& c : contacts2d_)
        for (auto [id, isStatic] : {std::pair{c.bodyA, c.staticA}, std::pair{c.bodyB, c.staticB}}) {
            auto it = groupById.find(id);
            if (isStatic || it == groupById.end()) continue;
            states[it->second] += c.state;
            break;
        }

    std::set<std::string> live;
    bool all = true;
    for (size_t i = 0; i < n; ++i) {
        if (findRoot(i) != i) continue;
        live.insert(keys[i]);
        GroupHistory& h = groups_[keys[i]];
        step(h, states[i]);
        all = all && h.proven;
    }
    std::erase_if(groups_, [&](const auto& g) { return !live.count(g.first); });
    if (!all) reason_ = "the moving bodies have not repeated yet";
    if (queued) reason_ = "a destroy or a start is queued";
    return all && detailNow && !queued;
}

}  // namespace engine
