#pragma once
// Singleton<T>: base of a component type with one instance per scene. Instance() finds it in
// the loaded scene on first use (and logs a warning when the scene has none); a second T
// created in the same scene removes its whole object. It neither creates a missing
// component nor keeps one alive across scene loads.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"

namespace game {

template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        if (!instance) instance = engine::Ref(engine::GameObject::findObjectOfType<T>());
        if (!instance)
            engine::log::warning("An instance of " + T::singletonTypeName() +
                                 " is needed in the scene, but there is none.");
        return instance.get();
    }
    static bool IsInstance() { return static_cast<bool>(instance); }

    void awake() override { creationStep(); }

protected:
    virtual void creationStep() {
        T* self = static_cast<T*>(this);
        if (instance && instance.get() != self) {
            engine::GameObject::destroy(&gameObject());
            return;
        }
        instance = engine::Ref(self);
    }

private:
    static inline engine::Ref<T> instance;
};

}  // namespace game
