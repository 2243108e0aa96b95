#pragma once

#include <array>
#include <string>
#include <string_view>

namespace engine {

// Names of the 32 object layers of one engine. Built in: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast",
// 4 "Water", 5 "UI", 8 "RoleLight", 9 "Map", 10 "Exhibition" (named before any template is read, so templates
// may name them); the others are free for the game to name at start-up.
class Layers {
public:
    static constexpr int kCount = 32;

    Layers();

    // The lowest layer with this name; -1 when no layer has it.
    int NameToLayer(std::string_view name) const;
    // "" for an unnamed layer or a number outside 0..31.
    std::string LayerToName(int layer) const;
    // Names (or, with "", unnames) a layer. InvalidArgument outside 0..31.
    void Name(int layer, std::string name);

private:
    std::array<std::string, kCount> names_;
};

}  // namespace engine
