#include "engine/core/Layers.h"

#include "engine/base/Failure.h"

#include <fmt/format.h>

namespace engine {

Layers::Layers() {
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
    // Named for the game's cameras: lights of the roles, the mini-map, the model previews of the home screens.
    names_[8] = "RoleLight";
    names_[9] = "Map";
    names_[10] = "Exhibition";
}

int Layers::NameToLayer(std::string_view name) const {
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (names_[std::size_t(i)] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) const {
    if (layer < 0 || layer >= kCount) return {};
    return names_[std::size_t(layer)];
}

void Layers::Name(int layer, std::string name) {
    if (layer < 0 || layer >= kCount) throw InvalidArgument(fmt::format("layers: layer [{}] is outside 0..31", layer));
    names_[std::size_t(layer)] = std::move(name);
}

}  // namespace engine
