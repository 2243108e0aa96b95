#pragma once

#include "game/stage/objects/ItemReadable.h"
#include "framework/app/widgets/SingleTweener.h"
#include "framework/core/reactive/Observable.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Vector3.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Collider.h"

#include <boost/describe.hpp>

namespace Orvane::PlayStage {

// A readable door: a leaf turning a quarter about axis, a solid leaf collider, and a navigation obstacle that
// blocks the mesh exactly while the door is shut.
// - The leaf turns in kTurnSeconds; one turn runs at a time (st), a newer turn drops the older one's end.
// - isOpen is named "<class>.isOpen" when the object wakes, before its panel is set up.
class DoorBase : public ItemReadable {
public:
    static constexpr float kTurnSeconds = 0.25f;

    // ==== Fields ====
    engine::Ref<engine::Transform> axis;  // the leaf turns about it
    engine::Ref<engine::Collider> doorCld;
    bool isReversal = false;  // turn the other way
    engine::Ref<engine::NavMeshObstacle> nmo;

    Observable<bool> isOpen{false};
    SingleTweener st;  // the leaf's running turn

    std::string_view ClassName() const override { return "DoorBase"; }

    // The local rotation of the open leaf (Euler degrees): a quarter turn about the vertical.
    virtual engine::Vector3 GetOpenAngle() const;
    // Turns the leaf open or shut, the obstacle on exactly while shut, the leaf collider off during the turn (and
    // on again at the end of a shutting one); then isOpen = open.
    void DoorAnime(bool open);

    BOOST_DESCRIBE_CLASS(DoorBase, (ItemReadable), (axis, doorCld, isReversal, nmo), (), ())

protected:
    DoorBase() = default;
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Orvane::PlayStage
