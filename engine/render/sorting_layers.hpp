#pragma once
// SortingLayers: the fixed table of world drawing layers, drawn in this order:
// "Default", "Background", "Foreground", "Particles", "UI". An unknown name logs one warning
// per name and draws as Default. "Particles" and "UI" are overlay layers: they are drawn after
// the interface, so an effect put there shows over the menus. Not a place for per-scene
// layers: the table is the game's.
#include <string>
#include <vector>

namespace engine {

class SortingLayers {
public:
    static const std::vector<std::string>& names();
    // Position of the layer in drawing order; 0 (Default) for unknown names, with a warning.
    static int order(const std::string& name);
    static bool exists(const std::string& name);
    // Whether a layer of this order is drawn over the interface.
    static bool isOverlay(int order);
};

}  // namespace engine
