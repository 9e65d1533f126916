#pragma once
// TextAnchor: one of nine alignment positions, used by text and layout groups. In files it is
// a name such as "MiddleCenter" (a whole number 0..8 in the same order is accepted too).
#include <optional>
#include <string>

#include "engine/core/field_codec_fwd.hpp"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

const char* textAnchorName(TextAnchor a);
std::optional<TextAnchor> parseTextAnchor(const std::string& name);
// 0 left, 0.5 centre, 1 right.
float anchorFractionX(TextAnchor a);
// 0 upper, 0.5 middle, 1 lower (measured down from the top, as layouts fill).
float anchorFractionFromTop(TextAnchor a);

template <>
struct FieldCodec<TextAnchor> {
    static nlohmann::json save(const TextAnchor& v, SaveContext&);
    static void load(TextAnchor& v, const nlohmann::json& j, LoadContext&);
};

}  // namespace engine
