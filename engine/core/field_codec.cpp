/*
 * Converts object references, numbers, colours and free-form values between JSON and engine types.
 * The number readers are the shared gate: they check type and range before narrowing, and colours
 * and values pass through them. Bad input raises FieldError, which callers may extend with the
 * place it came from. References go through the context's callbacks, since the object may not
 * exist yet when its field is read.
 */
#include "engine/core/field_codec.hpp"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/game_object.hpp"

namespace engine {

nlohmann::json saveObjectRef(const GameObject* g, SaveContext& ctx) {
    if (!g) return nullptr;
    // Without a callback the path is written; a copy sets one that writes an index into its own
    // table.
    if (ctx.saveRef) return ctx.saveRef(g);
    return g->path();
}

void FieldCodec<Ref<GameObject>>::load(Ref<GameObject>& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_null() && !j.is_string() && !j.is_object() && !j.is_number_integer())
        throw FieldError("expected an object path");
    if (!ctx.loadRef) throw FieldError("object references cannot be read here");
    // The callback may run after this returns, so it keeps the address of v. The field must not
    // move until then, which is why containers are sized before their elements load.
    Ref<GameObject>* slot = &v;
    ctx.loadRef(j, [slot](GameObject* g) { *slot = Ref<GameObject>(g); });
}

double readDouble(const nlohmann::json& j) {
    if (!j.is_number()) throw FieldError("expected a number");
    double d = j.get<double>();
    // The bounds themselves are accepted: 1000000 passes and 1000000.5 does not.
    if (!std::isfinite(d) || std::fabs(d) > kMaxFieldMagnitude)
        throw FieldError("expected a number between -1000000 and 1000000, not " + j.dump());
    return d;
}

float readFloat(const nlohmann::json& j) { return static_cast<float>(readDouble(j)); }

long long readWhole(const nlohmann::json& j, long long lo, long long hi) {
    auto outOfRange = [&] {
        return FieldError("expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                          ", not " + j.dump());
    };
    if (!j.is_number()) throw FieldError("expected a whole number");
    long long v = 0;
    if (j.is_number_unsigned()) {
        auto u = j.get<unsigned long long>();
        // Compared while still unsigned. Cast first, 18446744073709551615 would become -1 and slip
        // into a range that includes -1.
        if (u > static_cast<unsigned long long>(hi)) throw outOfRange();
        v = static_cast<long long>(u);
    } else if (j.is_number_integer()) {
        v = j.get<long long>();
    } else {
        double d = j.get<double>();
        // Written as 3.0: fine when whole; range first, so the conversion below is defined.
        if (!std::isfinite(d) || d < -9.2e18 || d > 9.2e18) throw outOfRange();
        // 3.0 is read as 3, while 3.5 is refused and not rounded.
        if (d != std::trunc(d)) throw FieldError("expected a whole number");
        v = static_cast<long long>(d);
    }
    if (v < lo || v > hi) throw outOfRange();
    return v;
}

Color parseColor(const nlohmann::json& j) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            char* end = nullptr;
            unsigned long v = std::strtoul(s.c_str() + 1, &end, 16);
            if (end && *end == '\0') {
                // Six digits get a full alpha byte: "#ff8000" becomes 0xff8000ff, which gives r 1,
                // g 128/255, b 0 and a 1.
                if (s.size() == 7) v = (v << 8) | 0xffu;
                return Color(((v >> 24) & 0xff) / 255.0f, ((v >> 16) & 0xff) / 255.0f, ((v >> 8) & 0xff) / 255.0f,
                             (v & 0xff) / 255.0f);
            }
        }
        throw FieldError("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Starting from ones leaves alpha at 1 when the array has three entries. Components are
        // not clamped to 0..1, only held to readFloat's bounds.
        Color c(1.0f);
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) throw FieldError("expected colour components as numbers");
            c[static_cast<int>(i)] = readFloat(j[i]);
        }
        return c;
    }
    throw FieldError("expected a colour: [r, g, b], [r, g, b, a] or \"#rrggbb\"");
}

nlohmann::json colorToJson(const Color& c) { return nlohmann::json::array({c.r, c.g, c.b, c.a}); }

nlohmann::json FieldCodec<Value>::save(const Value& v, SaveContext& ctx) {
    const auto& s = v.storage();
    // The numbers follow the order of the alternatives in Value's storage, so a change of that
    // order must be made here too. Vectors, colours and objects are wrapped in a one-key object
    // that names the kind, which is how load tells them apart.
    switch (s.index()) {
        case 0: return nullptr;
        case 1: return std::get<bool>(s);
        case 2: return std::get<int>(s);
        case 3: return std::get<double>(s);
        case 4: return std::get<std::string>(s);
        case 5: return {{"vec2", VecCodec<2>::save(std::get<glm::vec2>(s))}};
        case 6: return {{"vec3", VecCodec<3>::save(std::get<glm::vec3>(s))}};
        case 7: return {{"color", colorToJson(std::get<Color>(s))}};
        case 8: return {{"object", saveObjectRef(v.asObject(), ctx)}};
    }
    return nullptr;
}

void FieldCodec<Value>::load(Value& v, const nlohmann::json& j, LoadContext& ctx) {
    // Integers are tested before other numbers, so 3 becomes an int and 3.0 a double. A whole
    // number beyond int, such as 3000000000, is an error and does not fall through to double.
    if (j.is_null()) v = Value();
    else if (j.is_boolean()) v = Value(j.get<bool>());
    else if (j.is_number_integer())
        v = Value(static_cast<int>(readWhole(j, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
    else if (j.is_number()) v = Value(readDouble(j));
    else if (j.is_string()) v = Value(j.get<std::string>());
    else if (j.is_object() && j.size() == 1 && j.contains("object")) {
        if (!ctx.loadRef) throw FieldError("object references cannot be read here");
        // v keeps its old content until the reference is resolved, so it must stay in place as in
        // the Ref codec.
        Value* slot = &v;
        ctx.loadRef(j["object"], [slot](GameObject* g) { *slot = Value(g); });
    } else if (j.is_object() && j.size() == 1 && j.contains("vec2")) {
        glm::vec2 x(0.0f);
        VecCodec<2>::load(x, j["vec2"], 2);
        v = Value(x);
    } else if (j.is_object() && j.size() == 1 && j.contains("vec3")) {
        glm::vec3 x(0.0f);
        VecCodec<3>::load(x, j["vec3"], 3);
        v = Value(x);
    } else if (j.is_object() && j.size() == 1 && j.contains("color")) {
        v = Value(parseColor(j["color"]));
    } else {
        throw FieldError("expected a value: null, a bool, a number, a string or {\"object\": path}");
    }
}

}  // namespace engine
