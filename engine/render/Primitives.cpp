/*
 * Generates the meshes of the built-in shapes and the objects that show them. A build function
 * adds vertices with outward normals to a Builder and joins them by index; the Builder settles the
 * winding of each triangle from those normals and finally moves its arrays into a Mesh. Build
 * repeats this work on every call, while SharedMesh keeps one result per shape, which is what
 * Create puts on its objects.
 */
#include "engine/render/Primitives.h"

#include "engine/base/Failure.h"
#include "engine/core/SceneObject.h"
#include "engine/core/math/Mathf.h"
#include "engine/reflect/Enum.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Collects vertices and triangles; each triangle is wound so that its face agrees with its vertex normals,
// which keeps every generated shape clockwise-from-outside without per-shape bookkeeping.
struct Builder {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<std::int32_t> triangles;

    // The three vertex arrays grow together, so the returned index is valid in all of them.
    std::int32_t Add(Vector3 p, Vector3 n, Vector2 t) {
        positions.push_back(p);
        normals.push_back(n);
        uv.push_back(t);
        return static_cast<std::int32_t>(positions.size() - 1);
    }
    void Triangle(std::int32_t a, std::int32_t b, std::int32_t c) {
        const Vector3 face = Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
        // Tested before the winding, as a face without area has no direction to compare. The cross
        // product is twice the area long, so this drops areas below about 5e-7.
        if (face.sqrMagnitude() < 1e-12f) return;  // degenerate (a pole of a sphere)
        const Vector3 outward = normals[a] + normals[b] + normals[c];
        // Swapping two corners turns the face over. Only the sign counts, so the summed normals
        // need no normalizing.
        if (Vector3::Dot(face, outward) < 0) std::swap(b, c);
        triangles.insert(triangles.end(), {a, b, c});
    }
    // Splits along the diagonal a-c, so the corners must follow the outline; either direction will
    // do, since Triangle corrects the winding.
    void Quad(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // Moves the arrays out, so a Builder is good for one mesh only.
    std::shared_ptr<Mesh> Finish() {
        auto mesh = std::make_shared<Mesh>();
        mesh->Vertices(std::move(positions));
        mesh->Normals(std::move(normals));
        mesh->Uv(std::move(uv));
        mesh->Triangles(std::move(triangles));
        mesh->RecalculateBounds();
        return mesh;
    }
};

constexpr float kPi = std::numbers::pi_v<float>;

// Uses 24 vertices rather than 8: three faces meet at a corner, and each needs its own normal and
// texture coordinates there to get a hard edge.
std::shared_ptr<Mesh> BuildBox() {
    Builder b;
    struct Face {
        Vector3 normal, up;
    };
    // The up of a face must be perpendicular to its normal. That is why the top and bottom faces
    // use forward and back: a parallel up would make the cross product below zero and flatten the
    // face to a line.
    const std::array<Face, 6> faces{{{Vector3::right, Vector3::up},
                                     {Vector3::left, Vector3::up},
                                     {Vector3::forward, Vector3::up},
                                     {Vector3::back, Vector3::up},
                                     {Vector3::up, Vector3::forward},
                                     {Vector3::down, Vector3::back}}};
    for (const Face& f : faces) {
        // Seen from outside: right = normal x up, so the corners below run clockwise.
        const Vector3 right = Vector3::Cross(f.normal, f.up);
        // The face's centre, half a unit out. For the +x face the first corner below becomes (0.5,
        // -0.5, -0.5).
        const Vector3 c = f.normal * 0.5f;
        const auto bl = b.Add(c - right * 0.5f - f.up * 0.5f, f.normal, {0, 0});
        const auto tl = b.Add(c - right * 0.5f + f.up * 0.5f, f.normal, {0, 1});
        const auto tr = b.Add(c + right * 0.5f + f.up * 0.5f, f.normal, {1, 1});
        const auto br = b.Add(c + right * 0.5f - f.up * 0.5f, f.normal, {1, 0});
        b.Quad(bl, tl, tr, br);
    }
    return b.Finish();
}

// Rings of latitude from the top pole down; a capsule splits the sphere at its equator and moves the halves
// apart, so its straight middle is the band between the two equator rings.
std::shared_ptr<Mesh> BuildRoundShape(float halfStraight) {
    constexpr int kSegments = 24;
    constexpr int kHalfRings = 8;
    constexpr float kRadius = 0.5f;
    // 1 for the sphere and 2 for a capsule with halfStraight 0.5. It scales v so that the texture
    // runs from 0 at the bottom to 1 at the top.
    const float totalHeight = 2 * (kRadius + halfStraight);
    Builder b;
    std::vector<std::int32_t> previous;
    auto ring = [&](float theta, float yOffset) {
        std::vector<std::int32_t> row;
        // The closing vertex, j == kSegments, repeats the first position but with u = 1. Without
        // it the last strip would run from u = 23/24 back to 0 and squeeze the whole texture in
        // reverse.
        for (int j = 0; j <= kSegments; ++j) {
            const float phi = 2 * kPi * static_cast<float>(j) / kSegments;
            const Vector3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            const Vector3 p = n * kRadius + Vector3{0, yOffset, 0};
            row.push_back(b.Add(p, n, {static_cast<float>(j) / kSegments, (p.y + totalHeight / 2) / totalHeight}));
        }
        // Joins this ring to the one above it; the first ring has none. At a pole all 25 vertices
        // share one place, so one triangle of each quad has no area and Triangle drops it.
        if (!previous.empty())
            for (int j = 0; j < kSegments; ++j) b.Quad(previous[j], previous[j + 1], row[j + 1], row[j]);
        previous = std::move(row);
    };
    // The upper half: theta goes from 0 at the pole to a quarter turn at the equator, in nine
    // rings.
    for (int i = 0; i <= kHalfRings; ++i) ring(kPi * 0.5f * static_cast<float>(i) / kHalfRings, halfStraight);
    // A sphere already has its equator ring from the loop above, so it starts at 1. A capsule
    // starts at 0 and adds the equator again, lower by 2 * halfStraight, and the quads between the
    // two rings become its straight wall.
    for (int i = (halfStraight > 0 ? 0 : 1); i <= kHalfRings; ++i)
        ring(kPi * 0.5f + kPi * 0.5f * static_cast<float>(i) / kHalfRings, -halfStraight);
    return b.Finish();
}

std::shared_ptr<Mesh> BuildCylinder() {
    constexpr int kSegments = 24;
    constexpr float kRadius = 0.5f;
    Builder b;
    std::vector<std::int32_t> top, bottom;
    for (int j = 0; j <= kSegments; ++j) {
        const float phi = 2 * kPi * static_cast<float>(j) / kSegments;
        const Vector3 n{std::cos(phi), 0, std::sin(phi)};
        const float u = static_cast<float>(j) / kSegments;
        // These vertices serve the side only. The caps add their own rims at the same places,
        // because their normals point along y and shared ones would round the edge in the shading.
        top.push_back(b.Add(n * kRadius + Vector3{0, 1, 0}, n, {u, 1}));
        bottom.push_back(b.Add(n * kRadius + Vector3{0, -1, 0}, n, {u, 0}));
    }
    for (int j = 0; j < kSegments; ++j) b.Quad(top[j], top[j + 1], bottom[j + 1], bottom[j]);
    // Here y is both the height of the cap and the direction of its normal. The fan is listed in
    // the same order for both caps, and Triangle turns over the one that comes out facing inwards.
    for (float y : {1.0f, -1.0f}) {
        const Vector3 n{0, y, 0};
        const auto centre = b.Add({0, y, 0}, n, {0.5f, 0.5f});
        std::vector<std::int32_t> rim;
        for (int j = 0; j <= kSegments; ++j) {
            const float phi = 2 * kPi * static_cast<float>(j) / kSegments;
            const float x = std::cos(phi), z = std::sin(phi);
            // Maps the rim from -1..1 to 0..1, so each cap shows the circle cut from the middle of
            // the texture.
            rim.push_back(b.Add({x * kRadius, y, z * kRadius}, n, {x * 0.5f + 0.5f, z * 0.5f + 0.5f}));
        }
        for (int j = 0; j < kSegments; ++j) b.Triangle(centre, rim[j], rim[j + 1]);
    }
    return b.Finish();
}

std::shared_ptr<Mesh> BuildPlane() {
    constexpr int kCells = 10;
    Builder b;
    for (int i = 0; i <= kCells; ++i)
        for (int j = 0; j <= kCells; ++j) {
            // 11 x 11 vertices are needed for 10 x 10 cells. Positions run from -5 to 5, and u and
            // v from 0 to 1 across the whole plane.
            const float u = static_cast<float>(j) / kCells, v = static_cast<float>(i) / kCells;
            b.Add({(u - 0.5f) * 10, 0, (v - 0.5f) * 10}, Vector3::up, {u, v});
        }
    for (int i = 0; i < kCells; ++i)
        for (int j = 0; j < kCells; ++j) {
            // Vertices were added row by row, 11 to a row, so the one in the next row is 11
            // further on. Cell i = 2, j = 3 has a = 25 and the corners 25, 26, 37 and 36.
            const auto a = static_cast<std::int32_t>(i * (kCells + 1) + j);
            b.Quad(a, a + 1, a + kCells + 2, a + kCells + 1);
        }
    return b.Finish();
}

// The normals alone make it face -z: Triangle would turn the winding over if they pointed forward.
std::shared_ptr<Mesh> BuildQuad() {
    Builder b;
    const auto bl = b.Add({-0.5f, -0.5f, 0}, Vector3::back, {0, 0});
    const auto tl = b.Add({-0.5f, 0.5f, 0}, Vector3::back, {0, 1});
    const auto tr = b.Add({0.5f, 0.5f, 0}, Vector3::back, {1, 1});
    const auto br = b.Add({0.5f, -0.5f, 0}, Vector3::back, {1, 0});
    b.Quad(bl, tl, tr, br);
    return b.Finish();
}

}  // namespace

std::shared_ptr<Mesh> Primitives::Build(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Sphere: return BuildRoundShape(0);
        case PrimitiveType::Capsule: return BuildRoundShape(0.5f);
        case PrimitiveType::Cylinder: return BuildCylinder();
        case PrimitiveType::Box: return BuildBox();
        case PrimitiveType::Plane: return BuildPlane();
        case PrimitiveType::Quad: return BuildQuad();
    }
    // Reached only by a value cast from outside the enum, as each enumerator returns above.
    throw InvalidArgument(fmt::format("primitives: [{}] is no shape", static_cast<int>(type)));
}

std::shared_ptr<Mesh> Primitives::SharedMesh(PrimitiveType type) {
    // Indexed by the enum's value, so its size has to grow along with PrimitiveType.
    static std::array<std::shared_ptr<Mesh>, 6> meshes;
    const auto index = static_cast<std::size_t>(type);
    if (index >= meshes.size()) throw InvalidArgument(fmt::format("primitives: [{}] is no shape", index));
    if (!meshes[index]) meshes[index] = Build(type);
    return meshes[index];
}

Ref<SceneObject> Primitives::Create(PrimitiveType type, Ref<Transform> parent) {
    // Fetched before the object is created, so a value that is no shape throws without leaving a
    // half-built object in the scene.
    auto mesh = SharedMesh(type);
    Ref<SceneObject> object = SceneObject::Create(EnumName(type), std::move(parent));
    object->AddComponent<MeshFilter>()->SharedMesh(std::move(mesh));
    object->AddComponent<MeshRenderer>();
    return object;
}

}  // namespace engine
