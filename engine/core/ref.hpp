#pragma once
// Ref<T>: a checked handle to an engine Object. It reads as none once the object has been
// destroyed (at the end-of-frame flush), so code may keep it across frames and test it with
// `if (ref)` or get(). Dereferencing (-> or *) a handle that reads as none is a fault: checked
// builds (every build but the release and browser ones: the build sets SHAMBLE_CHECKED_REFS)
// stop there with the destroyed object's name; release builds do not check. Never store raw
// pointers across frames; never put them in physics user data.
#include <cstddef>
#include <memory>
#include <string>

#if !defined(SHAMBLE_CHECKED_REFS)
#if !defined(NDEBUG)
#define SHAMBLE_CHECKED_REFS 1
#else
#define SHAMBLE_CHECKED_REFS 0
#endif
#endif

namespace engine {

namespace detail {
struct Life {
    bool alive = true;
    // What the object was, filled in as it dies in checked builds, for the dead-handle report.
    std::string name;
};

// Prints which handle was dereferenced (the destroyed object's name, or an empty handle) and
// aborts.
[[noreturn]] void deadRefDereferenced(const Life* life);
}  // namespace detail

class Object;

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(T* p);  // defined in object.hpp (needs Object)
    template <class U>
    Ref(const Ref<U>& other) : life_(other.life_), ptr_(other.ptr_) {}

    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return checked(); }
    T& operator*() const { return *checked(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset() {
        life_.reset();
        ptr_ = nullptr;
    }

private:
    template <class U> friend class Ref;

    T* checked() const {
        T* p = get();
#if SHAMBLE_CHECKED_REFS
        if (!p) detail::deadRefDereferenced(life_.get());
#endif
        return p;
    }

    std::shared_ptr<detail::Life> life_;
    T* ptr_ = nullptr;
};

}  // namespace engine
