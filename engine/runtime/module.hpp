#pragma once
// Module: a subsystem that takes part in the frame (input, physics, interface, tweens,
// drawing, audio). The engine calls every module's hooks at fixed points of the frame, in
// the order the modules were added. Modules never own scene objects; components register
// themselves with their module when enabled and leave it when disabled or destroyed.
#include <string>

#include "engine/runtime/press_stage.hpp"

namespace engine {

class Engine;
class Scene;

class Module {
public:
    virtual ~Module() = default;
    virtual const char* moduleName() const = 0;

    virtual void beginFrame() {}            // 1: collect input
    virtual void fixedStep(double) {}       // 4: after every fixedUpdate: step the world
    virtual void afterFixedStep() {}        // 4: deliver buffered contacts and triggers
    virtual void presses(PressStage) {}     // 5: once per press stage, stages in their fixed order
    virtual void animate() {}               // 8: tweens and animators
    virtual void drawWorld() {}             // 10: world through the camera
    virtual void drawInterface() {}         // 10: interface over the world
    virtual void present() {}               // 10: the frame is done
    virtual void endFrame() {}              // 12: after the destroy flush and scene load
    virtual void sceneUnloading(Scene&) {}  // before a scene's objects are destroyed
};

}  // namespace engine
