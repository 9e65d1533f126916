#pragma once
// FuseTimer: the burning fuse of a lit fuse crate (a TouchBlock of type 2). It is added to the
// crate when the crate is lit and waits its fuse time, then sets the crate off and removes
// itself. It tells the cycle watch nothing of itself (neither passive nor an actor), so no
// level is taken to be still while a fuse burns.
#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"

namespace game {

class FuseTimer : public engine::Component {
public:
    static constexpr const char* kTypeName = "FuseTimer";
    static void describe(engine::TypeBuilder<FuseTimer>& t);

    float fuse = 1.5f;  // seconds from lighting to the blast

    void start() override;

private:
    engine::Routine burn();
};

}  // namespace game
