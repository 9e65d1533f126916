#pragma once
// Animator: plays named states on its object: sprite frames on the object's SpriteRenderer,
// key-framed local position, local scale and colour, and timed events that send an optional
// message to the object. Triggers switch states through the transitions; a trigger that no
// transition from the current state takes is kept until a later state takes it or it is
// reset, as usual for animators. Advanced by the anim module each frame in scaled time (or
// unscaled, by updateMode). Not a blend tree: a switch is immediate, nothing cross-fades.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/anim_state.hpp"
#include "engine/core/component.hpp"

namespace engine {

class SpriteRenderer;

template <class T> class TypeBuilder;
class Sprite;

enum class AnimUpdateMode { Scaled, Unscaled };

class Animator : public Component {
public:
    static constexpr const char* kTypeName = "Animator";
    static void describe(TypeBuilder<Animator>& t);

    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;
    std::string defaultState;  // empty: the first state
    AnimUpdateMode updateMode = AnimUpdateMode::Scaled;
    float speed = 1.0f;

    // Taken at the next advance by a transition from the current state (or "any").
    void setTrigger(std::string name);
    void resetTrigger(std::string name);
    bool hasTrigger(const std::string& name) const { return triggers_.count(name) > 0; }
    // Switches at once and shows the state's first pose; an unknown name logs a warning.
    void play(std::string stateName);
    const std::string& currentState() const;
    bool isInState(const std::string& name) const { return currentState() == name; }
    // Seconds into the current state (wrapped for loops).
    double stateTime() const { return time_; }
    const AnimState* findState(const std::string& name) const;

    // One step of dt seconds; the anim module calls it with the time of updateMode.
    void advance(double dt);

    void onEnable() override;
    void onDisable() override;

private:
    // The SpriteRenderer on this object, looked up again only after a change of the tree or its
    // components (HookLists::stamp): apply() runs every frame.
    SpriteRenderer* spriteRenderer() const;
    mutable SpriteRenderer* renderer_ = nullptr;
    mutable unsigned long long rendererAt_ = ~0ull;
    void enter(int index);
    void takeTriggers();
    // Fires the events in (from, to], or [from, to] when inclusive; false if the state was
    // switched or the animator went away meanwhile.
    bool fireEvents(double from, double to, bool inclusive);
    void apply();
    std::shared_ptr<Sprite> frameSprite(size_t frame);

    int current_ = -1;
    double time_ = 0.0;
    bool fresh_ = true;  // nothing of the state has played yet: events at 0 are due
    unsigned switches_ = 0;
    std::set<std::string> triggers_;
    std::vector<std::shared_ptr<Sprite>> sprites_;  // frames of the current state, loaded on entry
};

template <>
struct FieldCodec<AnimUpdateMode> {
    static nlohmann::json save(const AnimUpdateMode& v, SaveContext&);
    static void load(AnimUpdateMode& v, const nlohmann::json& j, LoadContext&);
};

}  // namespace engine
