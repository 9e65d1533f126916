/*
 * Turns sorting layer names into numbers by their index in one fixed table, which the overlay test
 * also relies on.
 */
#include "engine/render/sorting_layers.hpp"

#include <set>

#include "engine/core/log.hpp"

namespace engine {

const std::vector<std::string>& SortingLayers::names() {
    static const std::vector<std::string> table{"Background", "Default", "Foreground", "Particles", "UI"};
    return table;
}

bool SortingLayers::exists(const std::string& name) {
    for (const auto& n : names())
        if (n == name) return true;
    return false;
}

// 3 is the index of "Particles" in names(), so inserting or moving layers there means changing it
// too.
bool SortingLayers::isOverlay(int order) { return order >= 3; }

int SortingLayers::order(const std::string& name) {
    const auto& table = names();
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i] == name) return static_cast<int>(i);
    // One warning per name: a renderer set every frame must not flood the log.
    static std::set<std::string> warned;
    if (warned.insert(name).second) log::warning("unknown sorting layer '" + name + "', drawing it as Default");
    // This recursion ends only because the table contains "Default".
    return order("Default");
}

}  // namespace engine
