/*
 * Reads a stored value as the kind the caller asks for, where a mismatch is an answer and not an
 * error. A reader tries its own kind first, then, for booleans, numbers and vectors, the related
 * kinds; failing those it gives false, zero, an empty string or null.
 */
#include "engine/core/value.hpp"

#include <cstdio>

#include "engine/core/game_object.hpp"

namespace engine {

Value::Value(GameObject* o) : v_(Ref<GameObject>(o)) {}

bool Value::asBool() const {
    if (auto* b = std::get_if<bool>(&v_)) return *b;
    if (auto* i = std::get_if<int>(&v_)) return *i != 0;
    if (auto* d = std::get_if<double>(&v_)) return *d != 0.0;
    return false;
}

// 2.9 gives 2, -2.9 gives -2 and true gives 1; the string "7" gives 0, because text is not parsed.
int Value::asInt() const {
    if (auto* i = std::get_if<int>(&v_)) return *i;
    if (auto* d = std::get_if<double>(&v_)) return static_cast<int>(*d);
    if (auto* b = std::get_if<bool>(&v_)) return *b ? 1 : 0;
    return 0;
}

double Value::asReal() const {
    if (auto* d = std::get_if<double>(&v_)) return *d;
    if (auto* i = std::get_if<int>(&v_)) return *i;
    if (auto* b = std::get_if<bool>(&v_)) return *b ? 1.0 : 0.0;
    return 0.0;
}

std::string Value::asString() const {
    if (auto* s = std::get_if<std::string>(&v_)) return *s;
    return {};
}

glm::vec2 Value::asVec2() const {
    if (auto* v = std::get_if<glm::vec2>(&v_)) return *v;
    if (auto* v = std::get_if<glm::vec3>(&v_)) return glm::vec2(*v);
    return glm::vec2(0.0f);
}

// A two-part vector gets z = 0, so (3, 4) reads as (3, 4, 0); asVec2() drops z going the other
// way.
glm::vec3 Value::asVec3() const {
    if (auto* v = std::get_if<glm::vec3>(&v_)) return *v;
    if (auto* v = std::get_if<glm::vec2>(&v_)) return glm::vec3(*v, 0.0f);
    return glm::vec3(0.0f);
}

Color Value::asColor() const {
    if (auto* c = std::get_if<Color>(&v_)) return *c;
    return Color(0.0f);
}

GameObject* Value::asObject() const {
    if (auto* r = std::get_if<Ref<GameObject>>(&v_)) return r->get();
    return nullptr;
}

// The case numbers are the positions of the kinds in Storage, so reordering or inserting one there
// means renumbering here. %g keeps six significant digits: 1234567.0 is written as 1.23457e+06.
std::string Value::describe() const {
    char buf[128];
    switch (v_.index()) {
        case 0: return "none";
        case 1: return std::get<bool>(v_) ? "true" : "false";
        case 2: return std::to_string(std::get<int>(v_));
        case 3: std::snprintf(buf, sizeof buf, "%g", std::get<double>(v_)); return buf;
        case 4: return "\"" + std::get<std::string>(v_) + "\"";
        case 5: {
            auto v = std::get<glm::vec2>(v_);
            std::snprintf(buf, sizeof buf, "(%g, %g)", v.x, v.y);
            return buf;
        }
        case 6: {
            auto v = std::get<glm::vec3>(v_);
            std::snprintf(buf, sizeof buf, "(%g, %g, %g)", v.x, v.y, v.z);
            return buf;
        }
        case 7: {
            auto c = std::get<Color>(v_);
            std::snprintf(buf, sizeof buf, "rgba(%g, %g, %g, %g)", c.r, c.g, c.b, c.a);
            return buf;
        }
        case 8: {
            GameObject* g = asObject();
            return g ? "object " + g->path() : "object none";
        }
    }
    // Reached by a kind added to Storage without a case here.
    return "?";
}

}  // namespace engine
