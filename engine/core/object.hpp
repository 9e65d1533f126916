#pragma once
// Object: base of GameObject and Component. Carries the liveness cell that Ref<T> watches
// and the mark of a pending destroy. Objects are owned by their scene (GameObject) or their
// GameObject (Component); nothing else deletes them.
#include <memory>
#include <string>

#include "engine/core/ref.hpp"

namespace engine {

class Object {
public:
    Object() : life_(std::make_shared<detail::Life>()) {}
    virtual ~Object() { life_->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // True once destroy() was asked for; the object stays readable until the flush.
    bool isDestroying() const { return destroying_; }
    const std::shared_ptr<detail::Life>& life() const { return life_; }

private:
    friend class Engine;
    friend class GameObject;
    std::shared_ptr<detail::Life> life_;
    bool destroying_ = false;
};

template <class T>
Ref<T>::Ref(T* p) : ptr_(p) {
    if (p) life_ = static_cast<const Object*>(p)->life();
}

}  // namespace engine
