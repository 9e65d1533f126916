#pragma once
// Singleton<T>: base of a component type with one instance per scene. Instance() finds it in
// the loaded scene on first use (and logs a warning when the scene has none); a second T
// created in the same scene removes its whole object. It neither creates a missing
// component nor keeps one alive across scene loads. The handle belongs to the running engine.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/context.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"

namespace game {

template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        engine::Ref<T>& instance = held();
        if (!instance) instance = engine::Ref(engine::GameObject::findObjectOfType<T>());
        if (!instance)
            engine::log::warning("An instance of " + T::singletonTypeName() +
                                 " is needed in the scene, but there is none.");
        return instance.get();
    }
    static bool IsInstance() {
        if (!engine::CoreContext::bound()) return false;
        const Held* h = engine::CoreContext::get().findState<Held>();
        return h && h->ref;
    }

    void awake() override { creationStep(); }

protected:
    virtual void creationStep() {
        T* self = static_cast<T*>(this);
        engine::Ref<T>& instance = held();
        if (instance && instance.get() != self) {
            engine::GameObject::destroy(&gameObject());
            return;
        }
        instance = engine::Ref(self);
    }

private:
    struct Held {
        engine::Ref<T> ref;
    };
    static engine::Ref<T>& held() { return engine::CoreContext::running<Held>().ref; }
};

}  // namespace game
