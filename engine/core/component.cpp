/*
 * Implements what components share: the enabled state with its hooks, and access to routines,
 * delayed calls and operations by name. Names are looked up in the component's TypeInfo, while
 * routines, delayed calls and the start queue are held by CoreContext, which is handed the
 * component with nearly every request. Code that uses the owning object without a check needs the
 * component to be attached first.
 */
#include "engine/core/component.hpp"

#include "engine/core/context.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/hook_lists.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"

namespace engine {

Component::~Component() {
#if SHAMBLE_CHECKED_REFS
    // The object is still whole here: components die inside their object's destructor.
    life()->name = typeName() + " on \"" + (gameObject_ ? gameObject_->name() : std::string("?")) + "\"";
#endif
}

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }

std::string Component::where() const {
    const std::string& file = gameObject_->sourceFile();
    return "'" + gameObject_->path() + "'" + (file.empty() ? std::string() : " (" + file + ")");
}

const std::string& Component::typeName() const {
    // Static, so the returned reference stays valid for a component that has no type yet.
    static const std::string unknown = "?";
    return type_ ? type_->name : unknown;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !isDestroying();
}

void Component::setEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    HookLists::changed();
    // On an inactive object, or before awake, only the flag changes and no hook runs here.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || !awoken_) return;
    if (e && !enabledCalled_) {
        // Set before the hook runs, so if onEnable disables the component again, the nested call
        // sees the flag and runs the matching onDisable.
        enabledCalled_ = true;
        onEnable();
        // Start is queued, not called here, and only while it has not yet run; later enables run
        // onEnable alone.
        if (!started_) CoreContext::get().queueStart(*this);
    } else if (!e && enabledCalled_) {
        enabledCalled_ = false;
        onDisable();
    }
}

int Component::startRoutine(Routine r, const std::string& name) {
    return CoreContext::get().startRoutine(*this, std::move(r), name);
}

int Component::startRoutine(const std::string& name, const Value& arg) {
    // A component without a type is treated like an unknown name: the error is logged and -1
    // returned instead of a handle.
    const RoutineInfo* ri = type_ ? type_->routine(name) : nullptr;
    if (!ri) {
        log::error("routine '" + name + "' is not described on " + typeName() + " of '" + gameObject_->path() + "'");
        return -1;
    }
    return CoreContext::get().startRoutine(*this, ri->start(*this, arg), name);
}

void Component::stopRoutine(const std::string& name) { CoreContext::get().stopRoutine(*this, name); }
void Component::stopRoutine(int handle) { CoreContext::get().stopRoutine(handle); }
void Component::stopAllRoutines() { CoreContext::get().stopRoutines(*this); }

// The period of -1.0 marks a call that does not repeat; invokeRepeating passes a real period
// through the same function.
void Component::invoke(const std::string& op, double delay) { CoreContext::get().addInvoke(*this, op, delay, -1.0); }
void Component::invokeRepeating(const std::string& op, double firstDelay, double period) {
    CoreContext::get().addInvoke(*this, op, firstDelay, period);
}
void Component::cancelInvoke(const std::string& op) { CoreContext::get().cancelInvoke(*this, op); }
bool Component::isInvoking(const std::string& op) const { return CoreContext::get().isInvoking(*this, op); }

// True means the operation was found and called; it says nothing about the outcome. Unlike
// startRoutine, an unknown name is not logged, so the caller must check the result.
bool Component::call(const std::string& op, const Value& arg) {
    const OperationInfo* o = type_ ? type_->operation(op) : nullptr;
    if (!o) return false;
    o->call(*this, arg);
    return true;
}

}  // namespace engine
