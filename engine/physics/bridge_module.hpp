#pragma once
// BridgeModule: what both physics bridges are as engine modules: found as the running
// engine's module of their type, and told apart from an earlier engine's bridge by a serial
// of their own (see BridgeLink).
#include "engine/physics/bridge_link.hpp"
#include "engine/runtime/module.hpp"
#include "engine/runtime/runtime.hpp"

namespace engine::physics {

template <class Bridge>
class BridgeModule : public Module {
public:
    // The bridge of the running engine, or none.
    static Bridge* current() { return Runtime::running<Bridge>(); }
    unsigned long long serial() const { return serial_; }

protected:
    const unsigned long long serial_ = nextBridgeSerial();
};

}  // namespace engine::physics
