#pragma once

#include "engine/core/math/Bounds.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

// Geometry in an object's local space: vertex positions with optional normals, texture coordinates and colours,
// and a list of triangles (three vertex indices each, clockwise as seen from the front).
// - Shared through std::shared_ptr: several mesh filters may draw one mesh; code that builds a mesh fills a new one.
// - Every setter bumps Version(), which tells the renderer to upload the mesh again.
// - The lists of normals, uv and colours are either empty or one entry per vertex; Triangles checks indices.
class Mesh {
public:
    Mesh() = default;

    // --- vertex data ---
    std::span<const Vector3> Vertices() const { return vertices_; }
    // Replaces the positions. Triangles that index past the new count are dropped (with a warning), so that a
    // mesh is never left pointing outside its vertices.
    void Vertices(std::vector<Vector3> vertices);
    std::span<const Vector3> Normals() const { return normals_; }
    // InvalidArgument unless empty or one per vertex.
    void Normals(std::vector<Vector3> normals);
    std::span<const Vector2> Uv() const { return uv_; }
    // InvalidArgument unless empty or one per vertex.
    void Uv(std::vector<Vector2> uv);
    std::span<const Color> Colors() const { return colors_; }
    // InvalidArgument unless empty or one per vertex.
    void Colors(std::vector<Color> colors);
    std::size_t VertexCount() const { return vertices_.size(); }

    // --- triangles ---
    std::span<const std::int32_t> Triangles() const { return triangles_; }
    // InvalidArgument when the count is not a multiple of 3 or an index is outside the vertices.
    void Triangles(std::vector<std::int32_t> triangles);

    // --- derived data ---
    // Smooth normals: each vertex gets the normalised sum of its triangles' face normals (area weighted).
    void RecalculateNormals();
    // Bounds of the vertices; kept until the next RecalculateBounds, as the vertices may be changed first.
    void RecalculateBounds();
    const Bounds& GetBounds() const { return bounds_; }
    void SetBounds(const Bounds& bounds) { bounds_ = bounds; }

    // Empties every list.
    void Clear();
    // Counts changes of the data; the renderer compares it with the version it uploaded.
    std::uint64_t Version() const { return version_; }

private:
    void CheckPerVertex(std::size_t count, const char* what) const;

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<std::int32_t> triangles_;
    Bounds bounds_;
    std::uint64_t version_ = 0;
};

}  // namespace engine
