/*
 * Keeps the vertex lists and the triangle list of a mesh consistent while they are replaced one at
 * a time. Positions come first: the other setters check their input against the current vertices
 * and throw before they change anything. Normals and bounds are computed only on request, from the
 * lists as they stand, so they go stale when positions move. Changes to the lists raise version_,
 * while RecalculateBounds leaves it alone.
 */
#include "engine/render/Mesh.h"

#include "engine/base/Failure.h"
#include "engine/base/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {

void Mesh::CheckPerVertex(std::size_t count, const char* what) const {
    // A count of 0 passes because an empty list means the mesh has no such data.
    if (count != 0 && count != vertices_.size())
        throw InvalidArgument(
            fmt::format("mesh: [{}] {} for [{}] vertices; give none or one per vertex", count, what, vertices_.size()));
}

void Mesh::Vertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    // Per-vertex lists of another length no longer describe these vertices.
    if (normals_.size() != vertices_.size()) normals_.clear();
    if (uv_.size() != vertices_.size()) uv_.clear();
    if (colors_.size() != vertices_.size()) colors_.clear();
    const auto count = static_cast<std::int64_t>(vertices_.size());
    std::vector<std::int32_t> kept;
    kept.reserve(triangles_.size());
    // Keeps or drops whole triangles, so the count stays a multiple of 3. With {0,1,2, 0,2,3} and
    // 3 new vertices, the second triangle goes because 3 is not below 3, and the warning reports
    // (6 - 3) / 3 = 1.
    for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        if (triangles_[i] < count && triangles_[i + 1] < count && triangles_[i + 2] < count)
            kept.insert(kept.end(), {triangles_[i], triangles_[i + 1], triangles_[i + 2]});
    }
    if (kept.size() != triangles_.size()) {
        Log::Warning("mesh: [{}] triangles index past the [{}] new vertices, dropping them",
                     (triangles_.size() - kept.size()) / 3, vertices_.size());
        triangles_ = std::move(kept);
    }
    ++version_;
}

void Mesh::Normals(std::vector<Vector3> normals) {
    CheckPerVertex(normals.size(), "normals");
    normals_ = std::move(normals);
    ++version_;
}

void Mesh::Uv(std::vector<Vector2> uv) {
    CheckPerVertex(uv.size(), "texture coordinates");
    uv_ = std::move(uv);
    ++version_;
}

void Mesh::Colors(std::vector<Color> colors) {
    CheckPerVertex(colors.size(), "colours");
    colors_ = std::move(colors);
    ++version_;
}

void Mesh::Triangles(std::vector<std::int32_t> triangles) {
    if (triangles.size() % 3 != 0)
        throw InvalidArgument(fmt::format("mesh: [{}] triangle indices is not a multiple of 3", triangles.size()));
    // Every index is checked before the list is stored, so a throw leaves the old triangles and
    // version_ untouched. On a mesh without vertices only an empty list passes.
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        if (triangles[i] < 0 || static_cast<std::size_t>(triangles[i]) >= vertices_.size())
            throw InvalidArgument(fmt::format("mesh: triangle index [{}] at [{}] is outside the [{}] vertices",
                                              triangles[i], i, vertices_.size()));
    }
    triangles_ = std::move(triangles);
    ++version_;
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(vertices_.size(), Vector3::zero);
    for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const auto a = static_cast<std::size_t>(triangles_[i]);
        const auto b = static_cast<std::size_t>(triangles_[i + 1]);
        const auto c = static_cast<std::size_t>(triangles_[i + 2]);
        // Clockwise front faces in a left-handed space: (b - a) x (c - a) points out of the front.
        const Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        // The cross product is left unnormalised: its length is twice the triangle's area, which
        // gives larger faces more weight. For a (0,0,0), b (0,1,0), c (1,0,0) it is (0,0,-1).
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vector3& n : normals) n = n.normalized();
    normals_ = std::move(normals);
    ++version_;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starts from a real vertex, not from zero, so the origin is not pulled in: x values 5 to 7
    // give 5..7, not 0..7.
    Vector3 lo = vertices_.front();
    Vector3 hi = vertices_.front();
    for (const Vector3& v : vertices_) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_.SetMinMax(lo, hi);
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    triangles_.clear();
    bounds_ = Bounds();
    ++version_;
}

}  // namespace engine
