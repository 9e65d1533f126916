#include "engine/scene/scene_loader.hpp"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_builder.hpp"

namespace engine {

namespace {

// The builder reports a refusal by throwing (from deep in a document); here it becomes the
// loader's result, and nothing of the refused file is kept.
template <class Build>
Result<void> guarded(const std::string& label, SceneBuilder& builder, Build build) {
    try {
        build();
        builder.commit();
        return {};
    } catch (const SceneLoadError& e) {
        builder.discard();
        return fail(e.what());
    } catch (const std::exception& e) {
        builder.discard();
        return fail(label + ": " + e.what());
    }
}

}  // namespace

Result<void> buildFromJson(const nlohmann::json& doc, const std::string& fileLabel, const std::string& dir,
                           std::vector<GameObject*>* roots) {
    SceneBuilder builder;
    BuildSource src{fileLabel, "", dir.empty() ? Runtime::get().assetPath("scenes") : dir, nullptr};
    Result<void> built = guarded(fileLabel, builder, [&] { builder.buildDocument(doc, src); });
    if (built && roots) *roots = builder.roots();
    return built;
}

Result<void> loadSceneFile(const std::string& path) {
    std::filesystem::path p(path);
    std::string label = p.filename().string();
    SceneBuilder builder;
    BuildSource src{label, "", p.parent_path().string(), nullptr};
    return guarded(label, builder, [&] {
        // A file pulled in by itself (directly or through includes) is refused by the builder.
        builder.buildDocument(builder.readTopFile(path, label), src);
    });
}

Result<GameObject*> instantiatePrefab(const std::string& name, Transform* parent) {
    SceneBuilder builder(parent);
    BuildSource site{"(code)", "", Runtime::get().assetPath("scenes"), nullptr};
    GameObject* made = nullptr;
    Result<void> built = guarded(name, builder, [&] { made = builder.buildPrefabFile(name, "", site, parent); });
    if (!built) return fail(built.error());
    return made;
}

}  // namespace engine
