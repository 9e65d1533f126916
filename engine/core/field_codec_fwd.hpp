#pragma once
// What a header needs to declare its own FieldCodec specialisation or a JSON-facing function
// without pulling in the whole JSON library: the contexts, the error and the primary template.
// The codec bodies live in field_codec.hpp, included by the .cpp files that describe types.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>

namespace engine {

class GameObject;
class Component;

// A field value that cannot be read. The loader adds the file and JSON path.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct SaveContext {
    // How an object reference is written: a path in files and reports, an id in copies.
    std::function<nlohmann::json(const GameObject*)> saveRef;
};

struct LoadContext {
    // Reads a reference now or later; assign is called once with the object (or none).
    std::function<void(const nlohmann::json&, std::function<void(GameObject*)>)> loadRef;
};

template <class T, class Enable = void>
struct FieldCodec;

}  // namespace engine
