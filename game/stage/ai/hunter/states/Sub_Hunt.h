#pragma once

#include "game/stage/ai/hunter/states/Sub_StateBase.h"

namespace Orvane::PlayStage::Role::AI::Hunter::States {

// The chase of a standing escaper (the context's targetRole): each step a leg past the escaper on the line from
// the hunter, and a shot when the escaper lies near enough ahead of the hunter's body.
// - Leg length L: 1 short of the escaper within 1 unit (L = -1), 3 beyond it within 2, else kNavRange beyond,
//   moved by up to |L| / 2 at random and put on the navigation mesh (12 samples at most; none found: no leg).
// - Farther than kGiveupRange the target is given up and the hunter returns after 0.5 to 1 s.
// - A shot needs the role's attack gate open: a downed (kneeling) or recoiling-blocked hunter does not fire.
class Sub_Hunt : public Sub_StateBase {
public:
    static constexpr float kNavRange = MaxNavRange;  // the far leg
    static constexpr float kGiveupRange = 5;
    static constexpr int kSamples = 12;       // mesh samples of one leg: its point, then random ones round the hunter
    static constexpr float kSampleRange = 1;  // each within this of the mesh

    // 0.25 to 0.75 s.
    float createNewRefreshRate() override;
    void Update_Main() override;
};

}  // namespace Orvane::PlayStage::Role::AI::Hunter::States
