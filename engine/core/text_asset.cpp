#include "engine/core/text_asset.hpp"


#include "engine/core/context.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/files.hpp"

namespace engine {

Result<TextAsset> TextAsset::load(const std::string& path) {
    std::string file = CoreContext::get().assetPath(path);
    std::optional<std::string> text = readFile(file);
    if (!text) return fail("cannot read text asset '" + file + "'");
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
    // Inside a document a field's failure is thrown; the scene loader turns it into the
    // document's refusal with the field's path.
    Result<TextAsset> read = TextAsset::load(j.get<std::string>());
    if (!read) throw FieldError(read.error());
    v = std::move(read).value();
}

nlohmann::json FieldCodec<TextAsset>::save(const TextAsset& v, SaveContext&) { return v.path; }

}  // namespace engine
