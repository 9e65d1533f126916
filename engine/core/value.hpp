#pragma once
// Value: the one argument type of named operations, bindings and tween callbacks.
// Whole numbers and reals convert to each other; anything else converts only to itself
// (a wrong kind reads as the type's zero). Not a general-purpose variant: keep it small.
#include <glm/glm.hpp>
#include <string>
#include <variant>

#include "engine/core/ref.hpp"

namespace engine {

class GameObject;
using Color = glm::vec4;

class Value {
public:
    using Storage = std::variant<std::monostate, bool, int, double, std::string, glm::vec2, glm::vec3,
                                 Color, Ref<GameObject>>;

    Value() = default;
    Value(bool b) : v_(b) {}
    Value(int i) : v_(i) {}
    Value(float d) : v_(static_cast<double>(d)) {}
    Value(double d) : v_(d) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(glm::vec2 v) : v_(v) {}
    Value(glm::vec3 v) : v_(v) {}
    Value(Color c) : v_(c) {}
    Value(Ref<GameObject> o) : v_(std::move(o)) {}
    Value(GameObject* o);

    bool isNone() const { return std::holds_alternative<std::monostate>(v_); }
    bool isNumber() const { return std::holds_alternative<int>(v_) || std::holds_alternative<double>(v_); }
    template <class T> bool is() const { return std::holds_alternative<T>(v_); }

    bool asBool() const;
    int asInt() const;          // reals truncate toward zero
    double asReal() const;
    std::string asString() const;  // only strings; numbers are not formatted
    glm::vec2 asVec2() const;
    glm::vec3 asVec3() const;
    Color asColor() const;
    GameObject* asObject() const;  // none when the object is gone

    const Storage& storage() const { return v_; }
    std::string describe() const;  // for logs and reports

    template <class T> T as() const;

private:
    Storage v_;
};

template <> inline bool Value::as<bool>() const { return asBool(); }
template <> inline int Value::as<int>() const { return asInt(); }
template <> inline float Value::as<float>() const { return static_cast<float>(asReal()); }
template <> inline double Value::as<double>() const { return asReal(); }
template <> inline std::string Value::as<std::string>() const { return asString(); }
template <> inline glm::vec2 Value::as<glm::vec2>() const { return asVec2(); }
template <> inline glm::vec3 Value::as<glm::vec3>() const { return asVec3(); }
template <> inline Color Value::as<Color>() const { return asColor(); }
template <> inline GameObject* Value::as<GameObject*>() const { return asObject(); }
template <> inline Value Value::as<Value>() const { return *this; }

}  // namespace engine
