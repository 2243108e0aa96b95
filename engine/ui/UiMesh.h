#pragma once

#include "engine/core/math/Color.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace engine {

// One corner of a UI triangle, as the renderer takes it.
struct UiVertex {
    Vector3 position;  // world space (an overlay canvas's world is the screen, in pixels)
    Vector2 uv;        // 0..1 in the texture, y up
    Color color;       // the graphic's final colour: its colour, tint and canvas-group alpha multiplied
};

// Appends the triangles of one graphic to shared buffers. Graphics give positions in their own local space (the
// space of their rectangle); the builder maps them to world space and colours them. Triangles are wound
// counter-clockwise as a camera in front of the graphic sees them (x right, y up).
class UiMeshBuilder {
public:
    UiMeshBuilder(std::vector<UiVertex>& vertices, std::vector<std::uint32_t>& indices, const Matrix4x4& toWorld,
                  Color color, float referencePixelsPerUnit)
        : vertices_(vertices), indices_(indices), toWorld_(toWorld), color_(color),
          referencePixelsPerUnit_(referencePixelsPerUnit), first_(std::uint32_t(vertices.size())) {}

    // Index of the new vertex.
    std::uint32_t AddVertex(Vector2 local, Vector2 uv);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // An axis-aligned quad from min to max with its uvs; nothing when it has no area.
    void AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax);

    // Sprite pixels per unit of the canvas the graphic is on.
    float ReferencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    // Vertices added through this builder so far.
    std::uint32_t VertexCount() const { return std::uint32_t(vertices_.size()) - first_; }

private:
    std::vector<UiVertex>& vertices_;
    std::vector<std::uint32_t>& indices_;
    const Matrix4x4& toWorld_;
    Color color_;
    float referencePixelsPerUnit_;
    std::uint32_t first_;
};

}  // namespace engine
