#pragma once
// The tween calls that game code makes. Two styles:
//
// Named arguments (names match ignoring case; whole numbers count as reals):
//   tween::moveTo(obj, {{"position", glm::vec3(0, 27, 0)}, {"islocal", true}, {"time", 1.0},
//                       {"delay", 1.2}, {"easetype", "easeOutBack"}, {"oncomplete", "panelup"},
//                       {"oncompletetarget", main}});
//   tween::valueTo(obj, {{"from", 1}, {"to", 0}, {"onupdate", "OnUpdateTween"}});
// With nothing named a tween lasts 1 s, has no delay and eases out-expo. Understood names:
//   all:     time, delay, speed, easetype, ignoretimescale,
//            onstart/onupdate/oncomplete with ...target and ...params
//   moveTo:  position (vec3, or vec2 for x and y only), x, y, z, islocal (default world)
//   moveBy:  amount, x, y, z, islocal
//   scaleTo: scale (vec3, vec2 or one number for all axes), x, y, z (local scale)
//   valueTo: from, to (reals; onupdate receives the current value)
// Single axes (x, y, z) write only those axes. An unknown name logs a warning once and is
// ignored; a value of the wrong kind logs a warning and the default is used. Callbacks are
// operations sent, as optional messages, to their target (default: the tweened object);
// oncomplete passes oncompleteparams or nothing.
//
// Direct calls take the end value and the duration and return a handle to refine:
//   tween::moveLocalX(door, -357, 0.5).ease(tween::Ease::Linear).unscaled();
//
// Every tween starts moving in the frame after the call and writes its value every frame in
// the module's animate step; the completion callback runs in the frame the end is reached,
// after the end value is written. A tween whose object is destroyed ends silently.
#include <functional>
#include <glm/glm.hpp>

#include "engine/tween/ease.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/tween.hpp"
#include "engine/tween/tween_args.hpp"

namespace engine {
class GameObject;
}

namespace engine::tween {

Tween moveTo(GameObject* obj, const TweenArgs& args);
Tween moveBy(GameObject* obj, const TweenArgs& args);
Tween scaleTo(GameObject* obj, const TweenArgs& args);
Tween valueTo(GameObject* obj, const TweenArgs& args);

// World position, local position, one axis of either, and local scale.
Tween move(GameObject* obj, glm::vec3 to, double time);
Tween moveLocal(GameObject* obj, glm::vec3 to, double time);
Tween moveX(GameObject* obj, float to, double time);
Tween moveY(GameObject* obj, float to, double time);
Tween moveZ(GameObject* obj, float to, double time);
Tween moveLocalX(GameObject* obj, float to, double time);
Tween moveLocalY(GameObject* obj, float to, double time);
Tween moveLocalZ(GameObject* obj, float to, double time);
Tween scale(GameObject* obj, glm::vec3 to, double time);
Tween scaleX(GameObject* obj, float to, double time);
Tween scaleY(GameObject* obj, float to, double time);
// A plain value from -> to; its steps reach obj through onUpdate(op). Ends when obj dies.
Tween value(GameObject* obj, double from, double to, double time);
// A plain value for engine code, tied to no object.
Tween value(double from, double to, double time, std::function<void(double)> onUpdate);

// Stops every tween of obj and every sequence with a step on it (see Tween::stop).
void stop(GameObject* obj, bool complete = false);
void stopAll(bool complete = false);
// Running tweens and sequences on obj.
int count(const GameObject* obj);
inline bool isTweening(const GameObject* obj) { return count(obj) > 0; }

}  // namespace engine::tween
