#pragma once
// AnimState: one state of an Animator, as scene files write it inline: sprite frames with a
// frame rate and/or key-framed local position, local scale and colour tracks (linear between
// keys), a length, a loop flag, an optional next state and timed events. Plain data with its
// JSON form; the playing itself is the Animator's.
#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/field_codec_fwd.hpp"
#include "engine/core/value.hpp"

namespace engine {

template <class V>
struct AnimKey {
    double time = 0.0;
    V value{};
};

// Keys sorted by time; values before the first key hold the first, after the last the last.
template <class V>
V sampleTrack(const std::vector<AnimKey<V>>& keys, double t) {
    if (keys.empty()) return V{};
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const auto& a = keys[i - 1];
            const auto& b = keys[i];
            double span = b.time - a.time;
            float f = span > 0.0 ? static_cast<float>((t - a.time) / span) : 1.0f;
            return a.value + (b.value - a.value) * f;
        }
    }
    return keys.back().value;
}

struct AnimEvent {
    double time = 0.0;
    std::string op;  // sent to the animator's object as an optional message
    Value arg;
};

struct AnimState {
    std::string name;
    std::vector<std::string> frames;  // sprite paths
    double fps = 12.0;
    double length = -1.0;  // below 0: taken from the frames, the keys and the events
    bool loop = false;
    std::string next;  // entered when a non-looping state ends
    std::vector<AnimKey<glm::vec3>> position;
    std::vector<AnimKey<glm::vec3>> scale;
    std::vector<AnimKey<Color>> color;
    std::vector<AnimEvent> events;  // sorted by time

    double duration() const;
};

struct AnimTransition {
    std::string from = "any";  // a state name or "any"
    std::string trigger;
    std::string to;
};

template <>
struct FieldCodec<AnimState> {
    static nlohmann::json save(const AnimState& v, SaveContext& ctx);
    static void load(AnimState& v, const nlohmann::json& j, LoadContext& ctx);
};

// The state list: every state named, names unique.
template <>
struct FieldCodec<std::vector<AnimState>> {
    static nlohmann::json save(const std::vector<AnimState>& v, SaveContext& ctx);
    static void load(std::vector<AnimState>& v, const nlohmann::json& j, LoadContext& ctx);
};

template <>
struct FieldCodec<AnimTransition> {
    static nlohmann::json save(const AnimTransition& v, SaveContext& ctx);
    static void load(AnimTransition& v, const nlohmann::json& j, LoadContext& ctx);
};

}  // namespace engine
