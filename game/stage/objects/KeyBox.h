#pragma once

#include "game/stage/objects/IUnlockCtrler.h"
#include "game/stage/objects/ItemReadable.h"
#include "game/stage/stage/Phase.h"
#include "framework/core/reactive/Observable.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe.hpp>

#include <array>
#include <string_view>
#include <vector>

namespace Orvane::PlayStage {

// A box that holds one key, read by any number of escapers together (each reader speeds the bar up). At set
// progress points the bar pauses and every reader's answerer is asked to unlock; the first answer moves the bar
// by its result and lets it go on.
// - A reader joining while an answer is awaited is asked too, so a box whose first answerers walked off never
//   waits for ever.
// - When the stage leaves the key phase, every box not yet finished finishes by itself.
// - Readers count in the order they started; a reader destroyed or out of the match is never counted.
// - Main thread only.
class KeyBox : public ItemReadable {
public:
    using UnlockRsl = ::Orvane::PlayStage::UnlockRsl;
    using IUnlockCtrler = ::Orvane::PlayStage::IUnlockCtrler;

    // ==== Fields ====
    engine::Ref<engine::SceneObject> mapSign;                  // the mark on the mini-map, hidden once finished
    std::array<float, 3> eventValues{0.02f, 0.0f, -0.1f};      // progress added by an answer, by UnlockRsl
    std::array<float, 4> eventPoints{0.2f, 0.4f, 0.6f, 0.8f};  // progress points raising an unlock event

    std::vector<engine::Ref<RoleBase>> readingRoles;  // in the order they started reading
    Observable<bool> isFinish{false, "KeyBox.isFinish"};
    Observable<bool> isWaiting{false, "KeyBox.isWaiting"};  // an unlock event is pending; progress paused
    float nextEventPoint = 2;                               // 2 when no event is left

    std::string_view ClassName() const override { return "KeyBox"; }

    bool isResetProcessAtCancle() const override { return false; }

    bool StartRead(RoleBase& role) override;
    bool StopRead(RoleBase& role) override;
    void OnRoleGone(RoleBase& role) override;
    void OnUpdate(float delta) override;
    void OnReadFinish() override;
    // An answer to the pending unlock event; ignored while none is pending.
    void OnUnlock(UnlockRsl rsl);
    // The first event point not below process, or 2.
    void RefreshNextEventPoint();

    BOOST_DESCRIBE_CLASS(KeyBox, (ItemReadable), (mapSign, eventValues, eventPoints), (), ())

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void On_phase_VC(const Phase& nv, const Phase& ov);
    void ListenPhase(bool isOn);
    // Asks every reader's answerer, in reading order.
    void RaiseUnlock();
    void AskUnlock(RoleBase& role);
    // Drops readers that are gone; true when some were dropped.
    bool DropGoneReaders();
    bool RemoveReader(RoleBase& role);

    bool phaseListened_ = false;
    float raisedPoint_ = -1;  // the event point of the pending (or last) event
};
ENGINE_TYPE_NAME(KeyBox, "Orvane.PlayStage.KeyBox")

}  // namespace Orvane::PlayStage
