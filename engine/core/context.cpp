/*
 * Keeps the process-wide pointer to the bound context and tears down the state objects that a
 * context makes lazily.
 */
#include "engine/core/context.hpp"

#include <stdexcept>

namespace engine {

namespace {
CoreContext* g_bound = nullptr;
}  // namespace

CoreContext& CoreContext::get() {
    if (!g_bound) throw std::logic_error("no engine is running");
    return *g_bound;
}

bool CoreContext::bound() { return g_bound != nullptr; }

CoreContext::~CoreContext() {
    // made_ gains a slot only after the constructor returns, so a state that asked for another
    // while being built goes first.
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) states_[*it].reset();
}

size_t CoreContext::nextStateSlot() {
    static size_t next = 0;
    return next++;
}

void CoreContext::bind() {
    if (g_bound && g_bound != this) throw std::logic_error("only one engine may run at a time");
    g_bound = this;
}

void CoreContext::unbind() {
    if (g_bound == this) g_bound = nullptr;
}

}  // namespace engine
