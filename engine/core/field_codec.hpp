#pragma once
// FieldCodec<T>: how a described field reads from and writes to JSON. Scene files, copies
// and run reports all go through it. Specialise it next to a type that needs its own form
// (sprites, clips, event lists). Object references are paths in files and are resolved after
// the whole tree is built; in copies they are remapped into the copy.
#include <functional>
#include <limits>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/field_codec_fwd.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/value.hpp"

namespace engine {

nlohmann::json saveObjectRef(const GameObject* g, SaveContext& ctx);

// Numbers read from files stay within these bounds, so nothing downstream converts an
// out-of-range value or is asked to draw, step or allocate something absurdly large. No
// shipped field comes near them.
inline constexpr double kMaxFieldMagnitude = 1e6;

// A finite number within +-kMaxFieldMagnitude, as float; otherwise FieldError.
float readFloat(const nlohmann::json& j);
double readDouble(const nlohmann::json& j);
// A whole number in [lo, hi]; otherwise FieldError naming the range.
long long readWhole(const nlohmann::json& j, long long lo, long long hi);

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static nlohmann::json save(const T& v, SaveContext&) { return v; }
    static void load(T& v, const nlohmann::json& j, LoadContext&) {
        if constexpr (std::is_integral_v<T>) {
            static_assert(sizeof(T) <= sizeof(long long));
            using L = std::numeric_limits<T>;
            const long long lo = static_cast<long long>(L::min());
            const long long hi = std::is_unsigned_v<T> && sizeof(T) >= sizeof(long long)
                                     ? std::numeric_limits<long long>::max()
                                     : static_cast<long long>(L::max());
            v = static_cast<T>(readWhole(j, lo, hi));
        } else {
            v = static_cast<T>(readDouble(j));
        }
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static nlohmann::json save(const T& v, SaveContext&) { return static_cast<int>(v); }
    static void load(T& v, const nlohmann::json& j, LoadContext&) {
        v = static_cast<T>(readWhole(j, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
};

template <>
struct FieldCodec<bool> {
    static nlohmann::json save(const bool& v, SaveContext&) { return v; }
    static void load(bool& v, const nlohmann::json& j, LoadContext&) {
        if (!j.is_boolean()) throw FieldError("expected true or false");
        v = j.get<bool>();
    }
};

template <>
struct FieldCodec<std::string> {
    static nlohmann::json save(const std::string& v, SaveContext&) { return v; }
    static void load(std::string& v, const nlohmann::json& j, LoadContext&) {
        if (!j.is_string()) throw FieldError("expected a string");
        v = j.get<std::string>();
    }
};

template <int N>
struct VecCodec {
    template <class V>
    static nlohmann::json save(const V& v) {
        nlohmann::json a = nlohmann::json::array();
        for (int i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
    template <class V>
    static void load(V& v, const nlohmann::json& j, int minCount) {
        if (!j.is_array() || static_cast<int>(j.size()) < minCount || static_cast<int>(j.size()) > N)
            throw FieldError("expected an array of " + std::to_string(minCount) +
                             (minCount == N ? "" : " to " + std::to_string(N)) + " numbers");
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) throw FieldError("expected numbers in the array");
            v[static_cast<int>(i)] = readFloat(j[i]);
        }
    }
};

template <>
struct FieldCodec<glm::vec2> {
    static nlohmann::json save(const glm::vec2& v, SaveContext&) { return VecCodec<2>::save(v); }
    static void load(glm::vec2& v, const nlohmann::json& j, LoadContext&) { VecCodec<2>::load(v, j, 2); }
};
template <>
struct FieldCodec<glm::vec3> {
    static nlohmann::json save(const glm::vec3& v, SaveContext&) { return VecCodec<3>::save(v); }
    // Two numbers leave z as it was.
    static void load(glm::vec3& v, const nlohmann::json& j, LoadContext&) { VecCodec<3>::load(v, j, 2); }
};

// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
Color parseColor(const nlohmann::json& j);
nlohmann::json colorToJson(const Color& c);
template <>
struct FieldCodec<Color> {
    static nlohmann::json save(const Color& v, SaveContext&) { return colorToJson(v); }
    static void load(Color& v, const nlohmann::json& j, LoadContext&) { v = parseColor(j); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static nlohmann::json save(const std::vector<T>& v, SaveContext& ctx) {
        nlohmann::json a = nlohmann::json::array();
        for (const auto& e : v) a.push_back(FieldCodec<T>::save(e, ctx));
        return a;
    }
    static void load(std::vector<T>& v, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_array()) throw FieldError("expected an array");
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            try {
                FieldCodec<T>::load(v[i], j[i], ctx);
            } catch (const FieldError& e) {
                throw FieldError("[" + std::to_string(i) + "]: " + e.what());
            }
        }
    }
};

// Reference to an object: a path string such as "UICanvas/menu", or null.
template <>
struct FieldCodec<Ref<GameObject>> {
    static nlohmann::json save(const Ref<GameObject>& v, SaveContext& ctx) { return saveObjectRef(v.get(), ctx); }
    static void load(Ref<GameObject>& v, const nlohmann::json& j, LoadContext& ctx);
};

// Reference to a component: the path of the object that carries it. A dangling path or an
// object without such a component is an error at load.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static nlohmann::json save(const Ref<T>& v, SaveContext& ctx) {
        return saveObjectRef(v ? &v->gameObject() : nullptr, ctx);
    }
    static void load(Ref<T>& v, const nlohmann::json& j, LoadContext& ctx) {
        Ref<T>* slot = &v;
        ctx.loadRef(j, [slot](GameObject* g) { *slot = Ref(g ? componentOf<T>(g) : nullptr); });
    }
    template <class U> static U* componentOf(GameObject* g);
};

// Free-form argument of a binding.
template <>
struct FieldCodec<Value> {
    static nlohmann::json save(const Value& v, SaveContext& ctx);
    static void load(Value& v, const nlohmann::json& j, LoadContext& ctx);
};

}  // namespace engine

// Component references resolve through GameObject, which needs nothing from this header.
#include "engine/core/game_object.hpp"

namespace engine {

template <class T>
template <class U>
U* FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>>::componentOf(GameObject* g) {
    U* c = g->getComponent<U>();
    if (!c) throw FieldError("object '" + g->path() + "' has no component of the referenced type");
    return c;
}

}  // namespace engine
