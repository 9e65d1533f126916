/*
 * Converts a set of frozen axes to and from a JSON list of names. Saving and loading both walk
 * kAxes, so a new axis needs one entry there to work in both directions. An empty set is saved as
 * an empty list.
 */
#include "game/level/BodyConstraints.hpp"

#include <utility>

namespace {

using game::BodyConstraints;

// In bit order, which is also the order a saved list is written in.
constexpr std::pair<const char*, BodyConstraints> kAxes[] = {
    {"FreezePositionX", BodyConstraints::FreezePositionX}, {"FreezePositionY", BodyConstraints::FreezePositionY},
    {"FreezePositionZ", BodyConstraints::FreezePositionZ}, {"FreezeRotationX", BodyConstraints::FreezeRotationX},
    {"FreezeRotationY", BodyConstraints::FreezeRotationY}, {"FreezeRotationZ", BodyConstraints::FreezeRotationZ},
};

}  // namespace

nlohmann::json engine::FieldCodec<BodyConstraints>::save(const BodyConstraints& v, SaveContext&) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& [name, axis] : kAxes)
        if (game::has(v, axis)) out.push_back(name);
    return out;
}

void engine::FieldCodec<BodyConstraints>::load(BodyConstraints& v, const nlohmann::json& j, LoadContext&) {
    if (!j.is_array()) throw FieldError("expected a list of axis names such as \"FreezeRotationZ\"");
    // Collected apart from v, so a bad entry throws before v has been changed.
    BodyConstraints set = BodyConstraints::None;
    for (const nlohmann::json& e : j) {
        bool known = false;
        for (const auto& [name, axis] : kAxes)
            if (e.is_string() && e.get<std::string>() == name) {
                // "FreezePositionZ" and "FreezeRotationX" combine to 4 | 8 = 12. A repeated name
                // changes nothing.
                set = set | axis;
                known = true;
            }
        // Entries that are not strings match no axis and end here too.
        if (!known)
            throw FieldError("unknown axis " + e.dump() + "; expected FreezePositionX/Y/Z or FreezeRotationX/Y/Z");
    }
    v = set;
}
