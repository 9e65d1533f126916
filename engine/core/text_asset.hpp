#pragma once
// TextAsset: a text file of assets/ named in a scene (language tables and the like). Its name
// is the file name without folder and extension. Loaded once per scene load; a missing file
// is an error at load, so a scene never starts with a silently empty table.
#include <memory>
#include <string>

#include "engine/core/field_codec_fwd.hpp"
#include "engine/core/result.hpp"

namespace engine {

struct TextAsset {
    std::string path;  // relative to assets/
    std::string name;
    std::string text;
    // Reads assets/<path>; throws FieldError naming the file when it cannot be read.
    // The asset named relative to the assets folder, or why it cannot be read.
    static Result<TextAsset> load(const std::string& path);
};

template <>
struct FieldCodec<TextAsset> {
    static nlohmann::json save(const TextAsset& v, SaveContext&);
    static void load(TextAsset& v, const nlohmann::json& j, LoadContext&);
};

}  // namespace engine
