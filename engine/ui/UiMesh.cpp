/*
 * Appends world-space vertices and index triples to buffers shared by many graphics.
 */
#include "engine/ui/UiMesh.h"

namespace engine {

std::uint32_t UiMeshBuilder::AddVertex(Vector2 local, Vector2 uv) {
    vertices_.push_back({toWorld_.MultiplyPoint3x4({local.x, local.y, 0}), uv, color_});
    // Counts from the start of the shared buffer, not from this builder's first vertex.
    return std::uint32_t(vertices_.size() - 1);
}

void UiMeshBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

void UiMeshBuilder::AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax) {
    // Negated comparisons also reject NaN corners.
    if (!(max.x > min.x) || !(max.y > min.y)) return;
    std::uint32_t a = AddVertex(min, uvMin);
    std::uint32_t b = AddVertex({min.x, max.y}, {uvMin.x, uvMax.y});
    std::uint32_t c = AddVertex(max, uvMax);
    std::uint32_t d = AddVertex({max.x, min.y}, {uvMax.x, uvMin.y});
    // Bottom-left, bottom-right, top-right: counter-clockwise with y up.
    AddTriangle(a, d, c);
    AddTriangle(c, b, a);
}

}  // namespace engine
