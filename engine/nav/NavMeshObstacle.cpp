/*
 * Keeps one box carved out of a mesh in step with its object. Follow compares the present box with
 * the last one carved and, past a tolerance, calls Carve, which first removes the old obstacle
 * because id_ can hold only one.
 */
#include "engine/nav/NavMeshObstacle.h"

#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kMoveTolerance = 0.05f;  // metres the box may drift before it is carved again
constexpr float kTurnTolerance = 1.0f;   // degrees

}  // namespace

NavMeshObstacle::~NavMeshObstacle() { Uncarve(); }

void NavMeshObstacle::OnEnable() { NavMesh::Enlist(*this); }

void NavMeshObstacle::OnDisable() { NavMesh::Dismiss(*this); }

NavMeshObstacle::Box NavMeshObstacle::WorldBox() const {
    const Transform& t = GetTransform();
    const Vector3 scale = t.LossyScale();
    Box box;
    box.center = t.TransformPoint(center);
    // Mirroring makes a scale negative; the absolute value keeps the extents from following it.
    box.halfExtents =
        Vector3(std::fabs(size.x * scale.x), std::fabs(size.y * scale.y), std::fabs(size.z * scale.z)) / 2.0f;
    box.yaw = t.EulerAngles().y;
    return box;
}

void NavMeshObstacle::Carve(const std::shared_ptr<NavMeshData>& data) {
    Uncarve();
    if (!data) return;
    carved_ = WorldBox();
    id_ = data->AddBoxObstacle(carved_.center, carved_.halfExtents, carved_.yaw);
    if (id_ != 0) carvedIn_ = data;
}

void NavMeshObstacle::Uncarve() {
    // The weak pointer does not keep the mesh alive; once it is gone, only the fields are reset.
    if (std::shared_ptr<NavMeshData> data = carvedIn_.lock(); data && id_ != 0) data->RemoveObstacle(id_);
    carvedIn_.reset();
    id_ = 0;
}

void NavMeshObstacle::Follow(const std::shared_ptr<NavMeshData>& data) {
    const Box now = WorldBox();
    // Takes the short way round: from 359 to 1 degrees counts as 2, not 358.
    const float turn = std::fabs(std::remainder(now.yaw - carved_.yaw, 360.0f));
    // Measured from the last carve, so slow drift adds up: at 0.02 m a frame, the third frame's
    // 0.06 triggers it.
    const bool moved = Vector3::Distance(now.center, carved_.center) > kMoveTolerance ||
                       Vector3::Distance(now.halfExtents, carved_.halfExtents) > kMoveTolerance ||
                       turn > kTurnTolerance;
    if (moved) Carve(data);
}

}  // namespace engine
