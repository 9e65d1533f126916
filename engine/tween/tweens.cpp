/*
 * Turns the calls of game and engine code into TweenState objects and hands them to the module.
 * Named-argument calls go through ArgReader, which checks and converts the values; the direct
 * calls fill the state from their parameters. Both routes end in launch(), which registers the
 * state and returns a handle to it. A call that needs an object and gets null ends in refuse() and
 * registers nothing.
 */
#include "engine/tween/tweens.hpp"

#include <algorithm>
#include <cctype>
#include <set>
#include <string_view>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text_case.hpp"
#include "engine/tween/tween_module.hpp"
#include "engine/tween/tween_state.hpp"

namespace engine::tween {

namespace {

// Tells the named-argument calls apart for name checking and log text. It is not the same as
// Property: MoveTo and MoveBy animate the same properties and differ in whether the vector is an
// end point or an offset.
enum class Kind { MoveTo, MoveBy, ScaleTo, ValueTo };

const char* kindName(Kind k) {
    switch (k) {
        case Kind::MoveTo: return "moveTo";
        case Kind::MoveBy: return "moveBy";
        case Kind::ScaleTo: return "scaleTo";
        case Kind::ValueTo: return "valueTo";
    }
    return "tween";
}

// Expects name in lower case already. The answer only decides whether a warning is logged; it does
// not remove the argument from the set that ArgReader looks things up in.
bool isKnown(Kind k, const std::string& name) {
    static const std::set<std::string> common = {
        "time",          "delay",          "speed",          "easetype",   "ignoretimescale",
        "onstart",       "onstarttarget",  "onstartparams",  "onupdate",   "onupdatetarget",
        "onupdateparams", "oncomplete",    "oncompletetarget", "oncompleteparams"};
    if (common.count(name)) return true;
    switch (k) {
        case Kind::MoveTo: return name == "position" || name == "x" || name == "y" || name == "z" || name == "islocal";
        case Kind::MoveBy: return name == "amount" || name == "x" || name == "y" || name == "z" || name == "islocal";
        case Kind::ScaleTo: return name == "scale" || name == "x" || name == "y" || name == "z";
        case Kind::ValueTo: return name == "from" || name == "to";
    }
    return false;
}

std::string label(const char* call, const GameObject* obj) {
    return std::string(call) + (obj ? " on '" + obj->name() + "'" : std::string());
}

// The state is in the module's list before the caller has the handle. Refinements chained onto the
// call still apply from the first step, because animate skips a tween in the frame it was added.
Tween launch(std::shared_ptr<TweenState> s) {
    TweenModule::get().add(s);
    return Tween(std::move(s));
}

// A null obj is accepted here; the caller must then clear needsObject, or the tween ends at its
// first step.
std::shared_ptr<TweenState> makeState(Property p, GameObject* obj, std::string text) {
    auto s = std::make_shared<TweenState>();
    s->property = p;
    s->object = Ref(obj);
    s->label = std::move(text);
    return s;
}

// Reads named arguments into a tween, warning about what it cannot use.
class ArgReader {
public:
    // Fetching the module here adds it to the engine if it has none yet. The warning key joins
    // call and argument name, such as "moveTo:colour", so the same unknown name given to scaleTo
    // is reported separately. The message keeps the caller's own spelling.
    ArgReader(Kind kind, GameObject* obj, const TweenArgs& args)
        : args_(args), module_(TweenModule::get()), label_(label(kindName(kind), obj)) {
        for (const auto& [name, value] : args.items()) {
            const std::string key = toLowerAscii(name);
            if (!isKnown(kind, key))
                module_.warnOnce(std::string(kindName(kind)) + ":" + key,
                                 std::string("tween: argument '") + name + "' is not known to " + kindName(kind) +
                                     "; ignored");
        }
    }

    const std::string& text() const { return label_; }
    const Value* find(std::string_view name) const { return args_.find(name); }

    // A missing argument gives the fallback silently; one of the wrong kind gives it with a
    // warning.
    double real(std::string_view name, double fallback) {
        const Value* v = args_.find(name);
        if (!v) return fallback;
        if (v->isNumber()) return v->asReal();
        wrongKind(name, "a number", *v);
        return fallback;
    }

    // Numbers are accepted as well as booleans, so a flag may be given as 1 or 0.
    bool flag(std::string_view name, bool fallback) {
        const Value* v = args_.find(name);
        if (!v) return fallback;
        if (v->is<bool>() || v->isNumber()) return v->asBool();
        wrongKind(name, "true or false", *v);
        return fallback;
    }

    // The vector argument and the single axes; the axes that are named are the ones written.
    void axes(std::string_view vectorName, TweenState& s, bool numberMeansAll) {
        // A new state writes all three axes, so they are cleared first and only the named ones are
        // set again. {"y", 5} alone gives to = (0,5,0) with just y written. If nothing usable is
        // named, the tween still runs its time and callbacks but moves nothing.
        s.axes = glm::bvec3(false);
        if (const Value* v = args_.find(vectorName)) {
            if (v->is<glm::vec3>()) {
                s.to = v->asVec3();
                s.axes = glm::bvec3(true);
            } else if (v->is<glm::vec2>()) {
                s.to = glm::vec3(v->asVec2(), 0.0f);
                // The z of a vec2 is only filler; leaving its axis off keeps the object's own z.
                s.axes = glm::bvec3(true, true, false);
            } else if (numberMeansAll && v->isNumber()) {
                s.to = glm::vec3(static_cast<float>(v->asReal()));
                s.axes = glm::bvec3(true);
            } else {
                wrongKind(vectorName, "a vector", *v);
            }
        }
        // Read after the vector, so a single axis overrides its component: position (1,2,3) with x
        // 9 gives (9,2,3).
        const char* names[3] = {"x", "y", "z"};
        for (int i = 0; i < 3; ++i) {
            const Value* a = args_.find(names[i]);
            if (!a) continue;
            if (!a->isNumber()) {
                wrongKind(names[i], "a number", *a);
                continue;
            }
            s.to[i] = static_cast<float>(a->asReal());
            s.axes[i] = true;
        }
    }

    // Negative times, delays and speeds become 0. A zero time completes at the first step after
    // the delay, and a zero speed leaves the duration in charge.
    void timing(TweenState& s) {
        s.duration = std::max(0.0, real("time", 1.0));
        s.delay = std::max(0.0, real("delay", 0.0));
        s.speed = std::max(0.0, real("speed", 0.0));
        s.unscaled = flag("ignoretimescale", false);
        if (const Value* v = args_.find("easetype")) {
            // A name is tried first, then a whole number as an index into allEases(), checked
            // against its size. If neither fits, s.ease keeps its default. The warning key holds
            // only the value, so the same bad ease is reported once, whichever tween used it
            // first.
            if (auto e = easeByName(v->asString())) {
                s.ease = *e;
            } else if (v->is<int>() && v->asInt() >= 0 && v->asInt() < static_cast<int>(allEases().size())) {
                s.ease = allEases()[v->asInt()];
            } else {
                module_.warnOnce("ease:" + v->describe(), "tween: unknown easetype " + v->describe() + " for " +
                                                              label_ + "; using " + easeName(defaultEase));
            }
        }
        s.onStart = callback("onstart", "onstarttarget", "onstartparams");
        s.onUpdate = callback("onupdate", "onupdatetarget", "onupdateparams");
        s.onComplete = callback("oncomplete", "oncompletetarget", "oncompleteparams");
    }

private:
    // Builds one callback from its three arguments. A target given by name is looked up now, not
    // when the callback fires, so an object created later under that name is not found.
    TweenCallback callback(std::string_view opName, std::string_view targetName, std::string_view paramsName) {
        TweenCallback cb;
        if (const Value* op = args_.find(opName)) {
            if (op->is<std::string>())
                cb.op = op->asString();
            else
                wrongKind(opName, "an operation name", *op);
        }
        if (const Value* t = args_.find(targetName)) {
            cb.hasTarget = true;
            if (t->is<std::string>()) {
                cb.target = Ref(GameObject::find(t->asString()));
                // hasTarget stays true here, so fireCallback finds no target and skips the message
                // instead of sending it to the tweened object.
                if (!cb.target)
                    log::warning("tween: " + std::string(targetName) + " '" + t->asString() + "' of " + label_ +
                                 " is not in the scene; the callback will not run");
            } else if (t->is<Ref<GameObject>>()) {
                cb.target = Ref<GameObject>(t->asObject());
            } else {
                // Unlike a name that is not found, a target of the wrong kind falls back to the
                // tweened object.
                cb.hasTarget = false;
                wrongKind(targetName, "an object", *t);
            }
        }
        if (const Value* p = args_.find(paramsName)) {
            // Being named is enough to set hasArg, whatever the value. For onupdateparams on a
            // move or scale, this value is then sent in place of the eased progress.
            cb.arg = *p;
            cb.hasArg = true;
        }
        return cb;
    }

    // Logs on each call, unlike the warnOnce reports for unknown names and eases.
    void wrongKind(std::string_view name, const char* expected, const Value& got) {
        log::warning("tween: argument '" + std::string(name) + "' of " + label_ + " must be " + expected +
                     ", got " + got.describe() + "; using the default");
    }

    // Held by reference, so a reader must not outlive the arguments it was given; the callers here
    // keep it as a local.
    const TweenArgs& args_;
    TweenModule& module_;
    std::string label_;
};

// The returned handle has no state behind it, so callers get a Tween back even when nothing was
// started.
Tween refuse(const char* call) {
    log::warning(std::string("tween: ") + call + " was given no object; nothing runs");
    return Tween();
}

// For MoveBy the vector stays an offset until begin() adds it to the position found there. An
// amount of x 5 on an object that is at x 10 when the delay ends finishes at x 15, with y and z
// left alone.
Tween namedMove(Kind kind, GameObject* obj, const TweenArgs& args) {
    if (!obj) return refuse(kindName(kind));
    ArgReader r(kind, obj, args);
    auto s = makeState(r.flag("islocal", false) ? Property::LocalPosition : Property::Position, obj, r.text());
    s->relative = kind == Kind::MoveBy;
    r.axes(kind == Kind::MoveBy ? "amount" : "position", *s, false);
    r.timing(*s);
    return launch(std::move(s));
}

// Delay, ease and callbacks keep the TweenState defaults; the caller can change them through the
// returned handle.
Tween direct(Property p, GameObject* obj, glm::vec3 to, glm::bvec3 axes, double time, const char* call) {
    if (!obj) return refuse(call);
    auto s = makeState(p, obj, label(call, obj));
    s->to = to;
    s->axes = axes;
    s->duration = std::max(0.0, time);
    return launch(std::move(s));
}

// The zeros on the other two axes are never written, as long as the result is paired with only()
// for the same axis. The axis must be 0, 1 or 2.
glm::vec3 onAxis(int axis, float v) {
    glm::vec3 out(0.0f);
    out[axis] = v;
    return out;
}

glm::bvec3 only(int axis) {
    glm::bvec3 out(false);
    out[axis] = true;
    return out;
}

}  // namespace

Tween moveTo(GameObject* obj, const TweenArgs& args) { return namedMove(Kind::MoveTo, obj, args); }
Tween moveBy(GameObject* obj, const TweenArgs& args) { return namedMove(Kind::MoveBy, obj, args); }

Tween scaleTo(GameObject* obj, const TweenArgs& args) {
    if (!obj) return refuse("scaleTo");
    ArgReader r(Kind::ScaleTo, obj, args);
    auto s = makeState(Property::Scale, obj, r.text());
    // Passing true lets one number stand for all axes: scale 2 becomes (2,2,2). The moves pass
    // false, so a bare number as position is refused with a warning.
    r.axes("scale", *s, true);
    r.timing(*s);
    return launch(std::move(s));
}

Tween valueTo(GameObject* obj, const TweenArgs& args) {
    if (!obj) return refuse("valueTo");
    ArgReader r(Kind::ValueTo, obj, args);
    auto s = makeState(Property::Value, obj, r.text());
    s->fromValue = r.real("from", 0.0);
    s->toValue = r.real("to", 1.0);
    // Keeps current at the start value during the delay, before begin() sets it.
    s->current = s->fromValue;
    r.timing(*s);
    return launch(std::move(s));
}

Tween move(GameObject* obj, glm::vec3 to, double time) {
    return direct(Property::Position, obj, to, glm::bvec3(true), time, "move");
}
Tween moveLocal(GameObject* obj, glm::vec3 to, double time) {
    return direct(Property::LocalPosition, obj, to, glm::bvec3(true), time, "moveLocal");
}
// moveX(obj, 5, 1) gives to = (5,0,0) with only x written, so it can run beside a moveY on the
// same object without either replacing the other.
Tween moveX(GameObject* obj, float to, double time) {
    return direct(Property::Position, obj, onAxis(0, to), only(0), time, "moveX");
}
Tween moveY(GameObject* obj, float to, double time) {
    return direct(Property::Position, obj, onAxis(1, to), only(1), time, "moveY");
}
Tween moveZ(GameObject* obj, float to, double time) {
    return direct(Property::Position, obj, onAxis(2, to), only(2), time, "moveZ");
}
Tween moveLocalX(GameObject* obj, float to, double time) {
    return direct(Property::LocalPosition, obj, onAxis(0, to), only(0), time, "moveLocalX");
}
Tween moveLocalY(GameObject* obj, float to, double time) {
    return direct(Property::LocalPosition, obj, onAxis(1, to), only(1), time, "moveLocalY");
}
Tween moveLocalZ(GameObject* obj, float to, double time) {
    return direct(Property::LocalPosition, obj, onAxis(2, to), only(2), time, "moveLocalZ");
}
Tween scale(GameObject* obj, glm::vec3 to, double time) {
    return direct(Property::Scale, obj, to, glm::bvec3(true), time, "scale");
}
Tween scaleX(GameObject* obj, float to, double time) {
    return direct(Property::Scale, obj, onAxis(0, to), only(0), time, "scaleX");
}
Tween scaleY(GameObject* obj, float to, double time) {
    return direct(Property::Scale, obj, onAxis(1, to), only(1), time, "scaleY");
}

// obj is not changed by the tween. It is the default target of the callbacks and sets how long the
// tween can live.
Tween value(GameObject* obj, double from, double to, double time) {
    if (!obj) return refuse("value");
    auto s = makeState(Property::Value, obj, label("value", obj));
    s->fromValue = from;
    s->toValue = to;
    s->current = from;
    s->duration = std::max(0.0, time);
    return launch(std::move(s));
}

Tween value(double from, double to, double time, std::function<void(double)> onUpdate) {
    auto s = makeState(Property::Value, nullptr, "value");
    // With no object, objectGone() would otherwise be true at the first step and end the tween
    // before any value is reported. As no object is attached, stop(obj) does not reach this tween,
    // but stopAll does.
    s->needsObject = false;
    s->fromValue = from;
    s->toValue = to;
    s->current = from;
    s->duration = std::max(0.0, time);
    s->onUpdateFn = std::move(onUpdate);
    return launch(std::move(s));
}

void stop(GameObject* obj, bool complete) { TweenModule::get().stop(obj, complete); }
void stopAll(bool complete) { TweenModule::get().stopAll(complete); }
// The module's count treats null as "everything", so null is answered here with 0; otherwise
// isTweening(nullptr) could be true because of unrelated tweens.
int count(const GameObject* obj) { return obj ? TweenModule::get().count(obj) : 0; }

}  // namespace engine::tween
