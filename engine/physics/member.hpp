#pragma once
// Member: a physics component (a collider or a rigidbody) that belongs to its bridge while
// enabled: it joins the running engine's Bridge when enabled, and leaves when disabled or
// destroyed. A member deleted while still joined (its object went with a tree that was never
// destroyed through the engine) tells the bridge, whose walks must not read it again; the
// bridge is then the running one, as there is one engine at a time and a bridge is not found
// only once its own destruction has begun, when nothing walks its tables.
// The hooks are defined beside the bridge (member_impl.hpp) and instantiated once, by the
// component's own source, for each Self.
#include "engine/core/component.hpp"
#include "engine/physics/bridge_link.hpp"

namespace engine::physics {

template <class Bridge, class C, class R, class World> class BridgeModule;

template <class Self, class Bridge>
class Member : public Component {
public:
    using BridgeType = Bridge;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    ~Member() override;

protected:
    friend Bridge;
    template <class, class, class, class> friend class BridgeModule;
    BridgeLink link_;  // the component's place in the bridge's tables
};

}  // namespace engine::physics
