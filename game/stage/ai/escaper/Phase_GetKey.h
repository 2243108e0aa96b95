#pragma once

#include "game/stage/ai/escaper/Main_StateBase.h"
#include "game/stage/objects/IUnlockCtrler.h"
#include "game/stage/objects/KeyBox.h"
#include "engine/core/Ref.h"

#include <functional>

namespace Orvane::PlayStage::Role::AI::Escaper::States {

// Phase GetKey: walks to a key box and stands in its reach, so that the role reads it; answers the box's unlock
// challenges itself, with a random result after a random delay.
// - The box is chosen at the first two starts; later starts keep it unless the start counter falls on a multiple
//   of a fresh draw of 5 or 6 (integer draws exclude their upper end), or the box is finished or gone.
// - Installed as the role's unlock answerer when the state is made, for the life of the AI (whose end takes it
//   off again and drops a pending answer). A pending answer survives the state's end (fleeing, wandering) and a
//   walk out of the box's reach: the box takes it only while it waits.
class Phase_GetKey : public Main_StateBase, public IUnlockCtrler {
public:
    static constexpr float kMinRefreshRate = 0.5f, kMaxRefreshRate = 0.75f;  // drawn at each start
    static constexpr int kMinKeep = 5, kMaxKeepExclusive = 7;                // the start counter's divisor, 5 or 6
    static constexpr float kMinAnswerDelay = 3, kMaxAnswerDelay = 10;        // seconds, drawn at each challenge
    static constexpr float kStopScale = 0.5f;  // the target point lies this share of KeyBoxRange short of the box

    engine::Ref<KeyBox> keyBox;  // the chosen box; none when no unfinished box was found
    int c = 0;                   // starts counted once a box is remembered
    int unlockTimer = -1;        // the pending answer's time-out; -1 for none

    float createNewRefreshRate() override;
    void OnStart() override;
    void Update_Main() override;

    // --- unlock answers ---
    // Replaces a pending answer by a new one: onRsl gets Good, Normal or Bad (a third each), drawn when it falls
    // due 3 to 10 s from now. count is not used.
    void OnUnlock(std::function<void(UnlockRsl)> onRsl, int count) override;
    // Drops the pending answer, if any.
    void OnUnlockCancel() override;

protected:
    void OnInit() override;

private:
    bool HasLiveBox() const;
    // One navigation step to a point half the arrival radius short of the box; nothing without a box.
    void NavToBox();
};

}  // namespace Orvane::PlayStage::Role::AI::Escaper::States
