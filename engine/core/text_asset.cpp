#include "engine/core/files.hpp"
#include "engine/core/text_asset.hpp"

#include <fstream>
#include <sstream>

#include "engine/core/context.hpp"
#include "engine/core/field_codec.hpp"

namespace engine {

TextAsset TextAsset::load(const std::string& path) {
    std::string file = CoreContext::get().assetPath(path);
    std::optional<std::string> text = readFile(file);
    if (!text) throw FieldError("cannot read text asset '" + file + "'");
    TextAsset a;
    a.path = path;
    size_t slash = path.find_last_of('/');
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = base.find_last_of('.');
    a.name = dot == std::string::npos ? base : base.substr(0, dot);
    a.text = std::move(*text);
    return a;
}

void FieldCodec<TextAsset>::load(TextAsset& v, const nlohmann::json& j, LoadContext&) {
    if (!j.is_string()) throw FieldError("expected a text asset path");
    v = TextAsset::load(j.get<std::string>());
}

nlohmann::json FieldCodec<TextAsset>::save(const TextAsset& v, SaveContext&) { return v.path; }

}  // namespace engine
