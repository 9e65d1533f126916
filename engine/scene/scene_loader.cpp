#include "engine/scene/scene_loader.hpp"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_builder.hpp"

namespace engine {

namespace {

template <class Build>
std::optional<std::string> guarded(const std::string& label, SceneBuilder& builder, Build build) {
    try {
        build();
        builder.commit();
        return std::nullopt;
    } catch (const SceneLoadError& e) {
        builder.discard();
        return std::string(e.what());
    } catch (const std::exception& e) {
        builder.discard();
        return label + ": " + e.what();
    }
}

}  // namespace

std::optional<std::string> buildFromJson(const nlohmann::json& doc, const std::string& fileLabel,
                                         const std::string& dir, std::vector<GameObject*>* roots) {
    SceneBuilder builder;
    BuildSource src{fileLabel, "", dir.empty() ? Runtime::get().assetPath("scenes") : dir, nullptr};
    auto err = guarded(fileLabel, builder, [&] { builder.buildDocument(doc, src); });
    if (!err && roots) *roots = builder.roots();
    return err;
}

std::optional<std::string> loadSceneFile(const std::string& path) {
    std::filesystem::path p(path);
    std::string label = p.filename().string();
    SceneBuilder builder;
    BuildSource src{label, "", p.parent_path().string(), nullptr};
    return guarded(label, builder, [&] {
        // A file pulled in by itself (directly or through includes) is refused by the builder.
        builder.buildDocument(builder.readTopFile(path, label), src);
    });
}

GameObject* instantiatePrefab(const std::string& name, Transform* parent, std::string* error) {
    SceneBuilder builder(parent);
    BuildSource site{"(code)", "", Runtime::get().assetPath("scenes"), nullptr};
    GameObject* made = nullptr;
    auto err = guarded(name, builder, [&] { made = builder.buildPrefabFile(name, "", site, parent); });
    if (err) {
        if (error) *error = *err;
        return nullptr;
    }
    return made;
}

}  // namespace engine
