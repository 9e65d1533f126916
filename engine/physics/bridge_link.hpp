#pragma once
// BridgeLink: what a physics component keeps of its place in a bridge: its slot's id and the
// serial of the bridge that made it. The serial tells one engine's bridge from the next one
// made at the same address (tests make and drop engines), so a component left over from an
// earlier engine is never taken for one of this engine's slots.

namespace engine::physics {

struct BridgeLink {
    int id = -1;
    unsigned long long serial = 0;

    bool in(unsigned long long bridgeSerial) const { return id >= 0 && serial == bridgeSerial; }
    void set(int slotId, unsigned long long bridgeSerial) {
        id = slotId;
        serial = bridgeSerial;
    }
    void clear() { id = -1; }
};

// A serial no other bridge of this process has had.
inline unsigned long long nextBridgeSerial() {
    static unsigned long long serials = 0;
    return ++serials;
}

}  // namespace engine::physics
