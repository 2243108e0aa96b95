/*
 * Computes the world box of the object's mesh from the bounds stored in it, so it is only as
 * current as the last RecalculateBounds or SetBounds.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MeshFilter.h"

namespace engine {

Bounds MeshRenderer::WorldBounds() const {
    const Transform& transform = GetTransform();
    Ref<MeshFilter> filter = GetComponent<MeshFilter>();
    if (!filter || !filter->mesh) return Bounds(transform.Position(), Vector3::zero);
    const Bounds& local = filter->mesh->GetBounds();
    const Matrix4x4& m = transform.LocalToWorld();
    Bounds world(m.MultiplyPoint3x4(local.min()), Vector3::zero);
    // Each bit of corner picks hi or lo on one axis: 5 (binary 101) is hi.x, lo.y, hi.z.
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 lo = local.min(), hi = local.max();
        world.Encapsulate(
            m.MultiplyPoint3x4({(corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z}));
    }
    return world;
}

}  // namespace engine
