#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/math/Vector3.h"
#include "engine/nav/NavMeshData.h"

#include <boost/describe/class.hpp>

#include <memory>

namespace engine {

// A box that blocks the navigation mesh while it is on (enabled on an active object): a door, a barrier.
// - The box is center and size in the object's space, carved out of the current mesh grown by the agent's
//   radius; its turn about the vertical follows the object, tilts do not.
// - When the object moves or turns (more than a few centimetres or a degree), the carve follows at the end of the
//   frame; switching it on or off takes effect at once.
class NavMeshObstacle : public Behaviour {
public:
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};

    ~NavMeshObstacle() override;

    // True while its box is carved into the current mesh.
    bool IsCarved() const { return id_ != 0 && !carvedIn_.expired(); }

    BOOST_DESCRIBE_CLASS(NavMeshObstacle, (Behaviour), (center, size), (), ())

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMesh;
    struct Box {
        Vector3 center;
        Vector3 halfExtents;
        float yaw = 0;
    };
    Box WorldBox() const;
    // Carves into data (none: leaves it uncarved).
    void Carve(const std::shared_ptr<NavMeshData>& data);
    void Uncarve();
    // Carves again where the object now is, when it has moved since the last carve.
    void Follow(const std::shared_ptr<NavMeshData>& data);

    std::weak_ptr<NavMeshData> carvedIn_;
    NavMeshData::ObstacleId id_ = 0;
    Box carved_;
};

}  // namespace engine
