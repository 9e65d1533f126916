#pragma once
// Run report sections: each module or the game adds a named top-level section of the JSON
// run report ("sounds", "urls", "game", ...) to the running engine. The runner writes the
// report at the end of a run from the fixed keys and every registered section, in key order.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine::report {

void addSection(const std::string& key, std::function<nlohmann::json()> producer);
void removeSection(const std::string& key);
// Every registered section, produced now.
nlohmann::json sections();

}  // namespace engine::report
