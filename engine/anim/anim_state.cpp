/*
 * Converts animation states and transitions to and from JSON, and works out how long a state
 * lasts. Loading checks the shape of the data and throws FieldError, whose message gains its path
 * on the way out: a key's index in its track, then the state's index in the list. Tracks and
 * events are sorted by time as they load, and duration() relies on that because it reads just the
 * last entry of each. Code that fills an AnimState by hand must keep the same order.
 */
#include "engine/anim/anim_state.hpp"
#include "engine/core/asset_name.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/text_safety.hpp"

#include <algorithm>
#include <set>

namespace engine {
namespace {

using nlohmann::json;

// Checks the whole [time, value] pair, so the callers can read element 1 after this returns; the
// value's own type is left to them.
double keyTime(const json& k, const std::string& where) {
    if (!k.is_array() || k.size() != 2 || !k[0].is_number())
        throw FieldError(where + ": expected a key [time, value]");
    double t = k[0].get<double>();
    if (t < 0.0) throw FieldError(where + ": a key's time cannot be negative");
    return t;
}

// defaultZ fills z before the codec runs, so it stands wherever the codec leaves z unset: 0 for a
// position, 1 for a scale, where 0 would flatten the z axis.
std::vector<AnimKey<glm::vec3>> loadVecTrack(const json& j, const std::string& field, float defaultZ) {
    if (!j.is_array()) throw FieldError(field + ": expected an array of keys [time, [x, y, z]]");
    std::vector<AnimKey<glm::vec3>> keys;
    for (size_t i = 0; i < j.size(); ++i) {
        std::string where = field + "[" + std::to_string(i) + "]";
        double t = keyTime(j[i], where);
        glm::vec3 v{0.0f, 0.0f, defaultZ};
        try {
            VecCodec<3>::load(v, j[i][1], 2);
        } catch (const FieldError& e) {
            // The codec doesn't know which key it was reading, so the place is put in front, as in
            // "position[2]: ...".
            throw FieldError(where + ": " + e.what());
        }
        keys.push_back({t, v});
    }
    // Files may list keys in any order; the stable sort keeps keys with equal times in file order.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    return keys;
}

std::vector<AnimKey<Color>> loadColorTrack(const json& j) {
    if (!j.is_array()) throw FieldError("color: expected an array of keys [time, colour]");
    std::vector<AnimKey<Color>> keys;
    for (size_t i = 0; i < j.size(); ++i) {
        std::string where = "color[" + std::to_string(i) + "]";
        double t = keyTime(j[i], where);
        try {
            // Catches more than FieldError, so that any standard exception from parsing the colour
            // reaches the caller as a FieldError naming the key.
            keys.push_back({t, parseColor(j[i][1])});
        } catch (const std::exception& e) {
            throw FieldError(where + ": " + e.what());
        }
    }
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    return keys;
}

// Writes the [time, [components]] pairs that keyTime() expects. V::length() sets the number of
// components, so one template serves both vectors and colours.
template <class V>
json saveTrack(const std::vector<AnimKey<V>>& keys) {
    json a = json::array();
    for (const auto& k : keys) {
        json v = json::array();
        for (int i = 0; i < V::length(); ++i) v.push_back(k.value[i]);
        a.push_back(json::array({k.time, v}));
    }
    return a;
}

// The keys load() accepts. A field added to save() must be added here too, or load() will refuse
// the files that save() writes.
const std::set<std::string> kStateKeys = {"name", "frames", "fps", "length", "loop", "next",
                                          "position", "scale", "color", "events"};

}  // namespace

// A length of 0 or more wins outright, even if it is shorter than the tracks; a negative one means
// unset. Otherwise the longest part decides: 6 frames at 12 fps last 0.5 s, but a last position
// key at 0.8 makes the duration 0.8.
double AnimState::duration() const {
    if (length >= 0.0) return length;
    double d = 0.0;
    // load() refuses an fps of 0 or less, but a state built in code may hold one, and this avoids
    // dividing by it.
    if (!frames.empty() && fps > 0.0) d = static_cast<double>(frames.size()) / fps;
    if (!position.empty()) d = std::max(d, position.back().time);
    if (!scale.empty()) d = std::max(d, scale.back().time);
    if (!color.empty()) d = std::max(d, color.back().time);
    if (!events.empty()) d = std::max(d, events.back().time);
    return d;
}

// Leaves out empty parts and an unset length, which load() then restores as defaults. The fps is
// written just with frames, the one part whose timing uses it.
json FieldCodec<AnimState>::save(const AnimState& v, SaveContext& ctx) {
    json j = {{"name", v.name}, {"loop", v.loop}};
    if (!v.frames.empty()) {
        j["frames"] = v.frames;
        j["fps"] = v.fps;
    }
    if (v.length >= 0.0) j["length"] = v.length;
    if (!v.next.empty()) j["next"] = v.next;
    if (!v.position.empty()) j["position"] = saveTrack(v.position);
    if (!v.scale.empty()) j["scale"] = saveTrack(v.scale);
    if (!v.color.empty()) j["color"] = saveTrack(v.color);
    if (!v.events.empty()) {
        json evs = json::array();
        for (const auto& e : v.events) {
            json ev = {{"time", e.time}, {"op", e.op}};
            if (!e.arg.isNone()) ev["arg"] = FieldCodec<Value>::save(e.arg, ctx);
            evs.push_back(ev);
        }
        j["events"] = evs;
    }
    return j;
}

void FieldCodec<AnimState>::load(AnimState& v, const json& j, LoadContext& ctx) {
    if (!j.is_object()) throw FieldError("expected a state object");
    // An unknown key is an error, so a misspelt one is reported instead of being silently ignored.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!kStateKeys.count(it.key())) throw FieldError("unknown state key '" + it.key() + "'");
    // Starts from defaults, so a key absent from the JSON doesn't keep the value v held before. A
    // throw after this point leaves v partly filled.
    v = AnimState{};
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
        throw FieldError("name: expected the state's name");
    v.name = j["name"].get<std::string>();
    // Leaves the default in place when the key is absent, and throws when it is present but not a
    // number.
    auto number = [&](const char* key, double& out) {
        if (!j.contains(key)) return;
        if (!j[key].is_number()) throw FieldError(std::string(key) + ": expected a number");
        out = j[key].get<double>();
    };
    number("fps", v.fps);
    number("length", v.length);
    // Tested even when the JSON has no fps or frames, so the default has to be above 0 as well.
    if (v.fps <= 0.0) throw FieldError("fps: expected a number above 0");
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) throw FieldError("loop: expected true or false");
        v.loop = j["loop"].get<bool>();
    }
    if (j.contains("next")) {
        if (!j["next"].is_string()) throw FieldError("next: expected a state name");
        v.next = j["next"].get<std::string>();
    }
    if (j.contains("frames")) {
        const json& f = j["frames"];
        if (!f.is_array()) throw FieldError("frames: expected an array of sprite paths");
        for (size_t i = 0; i < f.size(); ++i) {
            if (!f[i].is_string()) throw FieldError("frames[" + std::to_string(i) + "]: expected a sprite path");
            std::string frame = f[i].get<std::string>();
            // The refused name goes into the message through printable(), since it may hold
            // characters unfit to show.
            if (std::string problem = assetNameProblem(frame); !problem.empty())
                throw FieldError("frames[" + std::to_string(i) + "]: sprite '" + text::printable(frame) + "' " + problem);
            v.frames.push_back(std::move(frame));
        }
    }
    if (j.contains("position")) v.position = loadVecTrack(j["position"], "position", 0.0f);
    if (j.contains("scale")) v.scale = loadVecTrack(j["scale"], "scale", 1.0f);
    if (j.contains("color")) v.color = loadColorTrack(j["color"]);
    if (j.contains("events")) {
        const json& evs = j["events"];
        if (!evs.is_array()) throw FieldError("events: expected an array of {time, op}");
        for (size_t i = 0; i < evs.size(); ++i) {
            const json& e = evs[i];
            std::string where = "events[" + std::to_string(i) + "]";
            if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || !e.contains("op") ||
                !e["op"].is_string())
                throw FieldError(where + ": expected {\"time\": seconds, \"op\": name}");
            AnimEvent ev{e["time"].get<double>(), e["op"].get<std::string>(), {}};
            if (e.contains("arg")) {
                try {
                    FieldCodec<Value>::load(ev.arg, e["arg"], ctx);
                } catch (const FieldError& err) {
                    throw FieldError(where + ".arg: " + err.what());
                }
            }
            v.events.push_back(std::move(ev));
        }
        // Events with equal times stay in file order.
        std::stable_sort(v.events.begin(), v.events.end(),
                         [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
    }
}

json FieldCodec<std::vector<AnimState>>::save(const std::vector<AnimState>& v, SaveContext& ctx) {
    json a = json::array();
    for (const auto& s : v) a.push_back(FieldCodec<AnimState>::save(s, ctx));
    return a;
}

// Builds the list aside and moves it into v at the end, so a failure leaves the old states
// untouched. State names must be unique, because transitions and next refer to states by name.
void FieldCodec<std::vector<AnimState>>::load(std::vector<AnimState>& v, const json& j, LoadContext& ctx) {
    if (!j.is_array()) throw FieldError("expected an array of states");
    std::vector<AnimState> out(j.size());
    std::set<std::string> names;
    for (size_t i = 0; i < j.size(); ++i) {
        try {
            FieldCodec<AnimState>::load(out[i], j[i], ctx);
        } catch (const FieldError& e) {
            // Adds the outer part of the path, giving for example "[1]: position[2]: ...".
            throw FieldError("[" + std::to_string(i) + "]: " + e.what());
        }
        if (!names.insert(out[i].name).second)
            throw FieldError("[" + std::to_string(i) + "]: a second state named '" + out[i].name + "'");
    }
    v = std::move(out);
}

json FieldCodec<AnimTransition>::save(const AnimTransition& v, SaveContext&) {
    return {{"from", v.from}, {"trigger", v.trigger}, {"to", v.to}};
}

// A missing "from" means "any", while "trigger" and "to" are required. Just the types are checked
// here; the named states are not looked up.
void FieldCodec<AnimTransition>::load(AnimTransition& v, const json& j, LoadContext&) {
    if (!j.is_object() || !j.contains("trigger") || !j["trigger"].is_string() || !j.contains("to") ||
        !j["to"].is_string())
        throw FieldError("expected {\"from\": state or \"any\", \"trigger\": name, \"to\": state}");
    v.trigger = j["trigger"].get<std::string>();
    v.to = j["to"].get<std::string>();
    v.from = "any";
    if (j.contains("from")) {
        if (!j["from"].is_string()) throw FieldError("from: expected a state name or \"any\"");
        v.from = j["from"].get<std::string>();
    }
}

}  // namespace engine
