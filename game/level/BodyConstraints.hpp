#pragma once
// BodyConstraints: a set of body axes held still, three of position and three of rotation.
// In scene files it is a list of axis names, for example ["FreezePositionZ", "FreezeRotationX"];
// an unknown name is refused at load.
#include <nlohmann/json.hpp>

#include "engine/core/field_codec.hpp"

namespace game {

enum class BodyConstraints : unsigned {
    None = 0,
    FreezePositionX = 1u << 0,
    FreezePositionY = 1u << 1,
    FreezePositionZ = 1u << 2,
    FreezeRotationX = 1u << 3,
    FreezeRotationY = 1u << 4,
    FreezeRotationZ = 1u << 5,
};

constexpr BodyConstraints operator|(BodyConstraints a, BodyConstraints b) {
    return static_cast<BodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool has(BodyConstraints set, BodyConstraints axis) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(axis)) != 0;
}

}  // namespace game

namespace engine {

template <>
struct FieldCodec<game::BodyConstraints> {
    static nlohmann::json save(const game::BodyConstraints& v, SaveContext&);
    static void load(game::BodyConstraints& v, const nlohmann::json& j, LoadContext&);
};

}  // namespace engine
