#pragma once
// bgui: rescales a backdrop image once when it starts: x by myscale, y set to myscale.
#include "engine/core/component.hpp"

namespace game {

class bgui : public engine::Component {
public:
    static constexpr const char* kTypeName = "bgui";
    static void describe(engine::TypeBuilder<bgui>& t);

    float myscale = 1.0f;

    void start() override;
};

}  // namespace game
