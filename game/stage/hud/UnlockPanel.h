#pragma once

#include "game/stage/objects/IUnlockCtrler.h"
#include "framework/app/widgets/SingleTweener.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeName.h"
#include "engine/ui/EventHandlers.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <functional>

namespace Orvane::PlayStage::UI {

// The key-box timing game of the escaper player: a pointer turns round a dial, and a tap stops it; the nearer it
// stops to the target mark, the better the answer given to the key box.
// - A miss (degrees between the target and the stopped pointer) strictly below goodAngle is Good, strictly below
//   normalAngle Normal, else Bad: a miss of exactly goodAngle is Normal.
// - One turn takes 1.2 - 0.1 x the number of readers seconds; the pointer turns from where the last attempt left it.
// - Shown during an attempt only. A cancel gives no answer; each answer is given once.
class UnlockPanel : public engine::Behaviour, public IUnlockCtrler, public engine::IPointerDownHandler {
public:
    std::uint32_t goodAngle = 5;
    std::uint32_t normalAngle = 15;
    engine::Ref<engine::Transform> pointer;  // turns about its local z
    engine::Ref<engine::Transform> target;   // the target mark, at z degrees
    float z = 0;
    std::function<void(UnlockRsl)> onRsl;  // the answer handler of the running attempt
    SingleTweener st;                      // the pointer's turning

    // Seconds of one turn for count readers.
    static float TurnSeconds(int count) { return 1.2f - 0.1f * static_cast<float>(count); }
    // The answer for a miss of that many degrees.
    UnlockRsl Score(float miss) const;

    void OnUnlock(std::function<void(UnlockRsl)> rsl, int count) override;
    void OnUnlockCancel() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;

    BOOST_DESCRIBE_CLASS(UnlockPanel, (engine::Behaviour), (goodAngle, normalAngle, pointer, target), (), ())

protected:
    void OnDestroy() override;
};
ENGINE_TYPE_NAME(UnlockPanel, "Orvane.PlayStage.UI.UnlockPanel")

}  // namespace Orvane::PlayStage::UI
