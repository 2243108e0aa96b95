#pragma once

#include "engine/core/math/Bounds.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

#include <vector>

// A mesh built in code, as the skill range guide makes it: positions, triangle indices (three per triangle),
// texture coordinates and optional normals, in the mesh object's local space.
// SkillGuideMesh::ToMesh makes the engine mesh the mesh filter draws from it.
struct GuideMesh {
    std::vector<engine::Vector3> vertices;
    std::vector<int> triangles;
    std::vector<engine::Vector2> uv;
    std::vector<engine::Vector3> normals;  // empty: none set
    engine::Bounds bounds{};               // set only where the builder recalculates them
};
