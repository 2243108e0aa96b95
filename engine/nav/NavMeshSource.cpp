/*
 * Hands a box or a mesh and the object's local-to-world matrix to the geometry being gathered; an
 * InvalidArgument from AddMesh is logged here, so one bad mesh does not end the whole build.
 */
#include "engine/nav/NavMeshSource.h"

#include "engine/base/Failure.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

void NavMeshSource::Collect(NavMeshGeometry& geometry) const {
    const Matrix4x4& toWorld = GetTransform().LocalToWorld();
    if (shape == NavMeshSourceShape::Box) {
        geometry.AddBox(center, size, toWorld);
        return;
    }
    try {
        geometry.AddMesh(vertices, triangles, toWorld);
    } catch (const InvalidArgument& e) {
        Log::Error("nav: the mesh of [{}] is left out: {}", Owner().Name(), e.what());
    }
}

}  // namespace engine
