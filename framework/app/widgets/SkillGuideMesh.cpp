/*
 * Turns a skill's area settings into a flat mesh and shows it on the first child. A draw builds a
 * plain GuideMesh, then Show copies it into a new engine mesh for the child's filter, keeps the
 * plain one, moves the child to the offset and activates it last. Awake has to find the child and
 * its filter first, or the draw throws before changing anything.
 */
#include "framework/app/widgets/SkillGuideMesh.h"

#include "engine/base/Failure.h"
#include "engine/core/Transform.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>

// Without a child both references stay empty and nothing fails until a draw or SetEffActive. The
// lookup runs only here, so a child added later is not picked up.
void SkillGuideMesh::Awake() {
    engine::Transform& t = GetTransform();
    if (t.ChildCount() == 0) return;
    meshGO = engine::Ref<engine::SceneObject>(t.Child(0)->Owner());
    meshFilter = meshGO->GetComponent<engine::MeshFilter>();
}

engine::SceneObject& SkillGuideMesh::MeshObject() const {
    if (!meshGO) throw engine::MissingObject("SkillGuideMesh: no mesh object (the first child at wake)");
    return *meshGO;
}

GuideMesh SkillGuideMesh::BuildCircle(const CircleSkillGuideConfig& config) {
    if (config.segments < 0)
        throw engine::InvalidArgument(fmt::format("SkillGuideMesh: segments [{}] is negative", config.segments));
    const int n = config.segments;
    const float r = config.radius;
    const float ri = config.innerradius;
    const float angle = config.angledegree * std::numbers::pi_v<float> / 180.0f;
    // NOTE: no segments means no step along the arc; the two vertices at the start stay, as with any count.
    const float step = n > 0 ? angle / float(n) : 0.0f;
    GuideMesh mesh;
    mesh.vertices.reserve(std::size_t(2 * n + 2));
    // Runs from plus half the angle down to minus half, with sine on x and cosine on z, so the
    // sector is centred on +z: 90 degrees in 2 segments gives vertex pairs at 45, 0 and -45
    // degrees.
    float a = angle + angle * -0.5f;
    for (int k = 0; k <= n; ++k) {
        mesh.vertices.push_back({std::sin(a) * r, 0, std::cos(a) * r});
        mesh.vertices.push_back({std::sin(a) * ri, 0, std::cos(a) * ri});
        a -= step;
    }
    mesh.triangles.reserve(std::size_t(6 * n));
    for (int k = 0; k < n; ++k) {
        int c = 2 * k;
        // Even indices are outer vertices and odd ones inner, so c to c + 3 are the corners of one
        // quad, split along the edge from c to c + 3.
        mesh.triangles.insert(mesh.triangles.end(), {c, c + 3, c + 1, c + 2, c + 3, c});
    }
    // A zero radius has no disc to map: every vertex sits at the centre of the texture.
    mesh.uv.reserve(mesh.vertices.size());
    // Scaled by the outer radius: with radius 2, the vertex (0, 0, 2) maps to (0.5, 1).
    for (const engine::Vector3& v : mesh.vertices) {
        if (r == 0)
            mesh.uv.push_back({0.5f, 0.5f});
        else
            mesh.uv.push_back({v.x / r * 0.5f + 0.5f, v.z / r * 0.5f + 0.5f});
    }
    return mesh;
}

GuideMesh SkillGuideMesh::BuildRectangle(const RectangleSkillGuideConfig& config) {
    const float w = config.width;
    const float h = config.height;
    GuideMesh mesh;
    mesh.vertices = {{-w / 2, 0, 0}, {-w / 2, 0, h}, {w / 2, 0, h}, {w / 2, 0, 0}};
    mesh.normals.assign(4, engine::Vector3{0, 1, 0});
    mesh.uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    mesh.triangles = {0, 1, 2, 0, 2, 3};
    // Grows from a corner of zero size: width 2 and height 5 end as x -1 to 1, z 0 to 5.
    mesh.bounds = engine::Bounds(mesh.vertices[0], {});
    for (const engine::Vector3& v : mesh.vertices) mesh.bounds.Encapsulate(v);
    return mesh;
}

std::shared_ptr<engine::Mesh> SkillGuideMesh::ToMesh(const GuideMesh& guide, bool recalculateBounds) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->Vertices(guide.vertices);
    if (!guide.normals.empty()) mesh->Normals(guide.normals);
    mesh->Uv(guide.uv);
    mesh->Triangles(std::vector<std::int32_t>(guide.triangles.begin(), guide.triangles.end()));
    if (recalculateBounds) mesh->RecalculateBounds();
    return mesh;
}

// NOTE: the circle's bounds are left as a new mesh has them, the rectangle's recalculated, as each guide was made.
void SkillGuideMesh::DrawCircle(const CircleSkillGuideConfig& config) {
    Show(BuildCircle(config), false, config.offset);
}

void SkillGuideMesh::DrawRectangle(const RectangleSkillGuideConfig& config) {
    Show(BuildRectangle(config), true, config.offset);
}

void SkillGuideMesh::Show(GuideMesh mesh, bool recalculateBounds, engine::Vector3 offset) {
    engine::SceneObject& object = MeshObject();
    if (!meshFilter)
        throw engine::MissingObject(
            fmt::format("SkillGuideMesh: no mesh filter on [{}] (looked up at wake)", object.Name()));
    // Has to come before the next line, which moves the guide's lists away.
    meshFilter->mesh = ToMesh(mesh, recalculateBounds);
    mesh_ = std::make_unique<GuideMesh>(std::move(mesh));
    object.GetTransform().LocalPosition(offset);
    SetEffActive(true);
}

void SkillGuideMesh::SetEffActive(bool isActive) { MeshObject().SetActive(isActive); }
