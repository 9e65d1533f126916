/*
 * Converts an alignment to and from its file form and into placement fractions, all by arithmetic
 * on the enum's value. That value indexes the name table, and its remainder and quotient by 3 give
 * the column and row.
 */
#include "engine/ui/text_anchor.hpp"
#include "engine/core/field_codec.hpp"

#include <array>

namespace engine {

namespace {
// Must keep the enum's order, three to a row, since the index here is the enum's value.
constexpr std::array<const char*, 9> kNames = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                               "MiddleLeft", "MiddleCenter", "MiddleRight",
                                               "LowerLeft",  "LowerCenter",  "LowerRight"};
}

const char* textAnchorName(TextAnchor a) { return kNames[static_cast<size_t>(a)]; }

std::optional<TextAnchor> parseTextAnchor(const std::string& name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) return static_cast<TextAnchor>(i);
    return std::nullopt;
}

// MiddleRight is 5: 5 % 3 = 2 gives 1.0 across, and 5 / 3 = 1 gives 0.5 down.
float anchorFractionX(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
float anchorFractionFromTop(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

void FieldCodec<TextAnchor>::load(TextAnchor& v, const nlohmann::json& j, LoadContext&) {
    if (j.is_number_integer()) {
        // Checked at full width before narrowing to int, which could bring a huge number back into
        // 0..8. A refused value leaves v as it was.
        if (j.is_number_unsigned() ? j.get<unsigned long long>() > 8 : (j.get<long long>() < 0 || j.get<long long>() > 8))
            throw FieldError("expected an alignment 0..8, got " + j.dump());
        int i = j.get<int>();
        v = static_cast<TextAnchor>(i);
        return;
    }
    if (j.is_string()) {
        if (auto a = parseTextAnchor(j.get<std::string>())) {
            v = *a;
            return;
        }
        throw FieldError("unknown alignment \"" + j.get<std::string>() +
                         "\" (expected UpperLeft, UpperCenter, ..., LowerRight)");
    }
    throw FieldError("expected an alignment name such as \"MiddleCenter\"");
}

nlohmann::json FieldCodec<TextAnchor>::save(const TextAnchor& v, SaveContext&) { return textAnchorName(v); }

}  // namespace engine
