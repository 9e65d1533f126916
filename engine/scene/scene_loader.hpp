#pragma once
// Entry points of the JSON scene format (docs/scene-format.md): scene files, documents made
// by other loaders (the compact level format builds JSON and hands it here) and prefabs
// placed by code. Every entry either builds the whole file or nothing, and reports a refused
// file as "file: /json/path: what is wrong" instead of throwing.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/result.hpp"

namespace engine {

class GameObject;
class Transform;

// Builds a scene file's objects into the scene being built (or the active scene). path is a
// file path; includes are read relative to its folder.
Result<void> loadSceneFile(const std::string& path);

// Builds a scene document already in memory. fileLabel names it in messages; dir is where its
// includes are read from (empty: assets/scenes/). The new root objects go to roots if given.
Result<void> buildFromJson(const nlohmann::json& doc, const std::string& fileLabel, const std::string& dir = {},
                           std::vector<GameObject*>* roots = nullptr);

// Places a prefab (name relative to assets/prefabs/) under parent, or among the active
// scene's roots; its hooks run before this returns. The placed root, or why it was refused.
Result<GameObject*> instantiatePrefab(const std::string& name, Transform* parent = nullptr);

}  // namespace engine
