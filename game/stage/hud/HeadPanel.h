#pragma once

#include "game/stage/hud/BuffPanel.h"
#include "game/stage/hud/BulletPanel.h"
#include "game/stage/hud/CDTimerItem.h"
#include "game/stage/objects/ReadablePanel.h"
#include "framework/app/widgets/SingleTweener.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Color.h"
#include "engine/reflect/TypeName.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Orvane::PlayStage {

class RoleBase;
namespace Role {
class Model;
}

// The world canvas over a role's head: HP as a number and a bar coloured by side, the buff row, the bullet row,
// the read bar, the cooldown bars of its lock, disguise and car. The role gives itself to it in OnCreate; from then on the panel follows the role's state by itself.
// - An HP change shows the old value at once, then counts to the new one in hpTweenSeconds; a change during the
//   count starts a new count from its own old value.
// - Every subscription to the role (HP, buffs, buff durations, the magazine), its parts' included, ends when the
//   panel is destroyed and when the role goes (the role calls OnRoleGone from its own destruction), whichever
//   comes first; a running HP count ends with them.
//   NOTE: the panel ends its parts' subscriptions itself: a part that was never shown never woke, and a
//   component that never woke is not told of its destruction.
class HeadPanel : public engine::Behaviour {
public:
    static constexpr double hpTweenSeconds = 0.5;
    // The HP fill of a role on the player's side (0, 176, 8 of 255) and of the other side.
    static constexpr engine::Color kFriendFill{0.0f, 176.0f / 255.0f, 8.0f / 255.0f, 1.0f};
    static constexpr engine::Color kFoeFill{1.0f, 0.0f, 0.0f, 1.0f};

    engine::Ref<BuffPanel> buffPanel;
    engine::Ref<BulletPanel> bulletPanel;
    engine::Ref<ReadablePanel> readablePanel;
    engine::Ref<engine::Slider> hpSld;  // value 0 to 1; its fill rectangle's image takes the side's colour
    // The durations of the role's lock (CDCrawl), disguise (Dress) and car (Drive).
    engine::Ref<CDTimerItem> lockCdBar;
    engine::Ref<CDTimerItem> dressCdBar;
    engine::Ref<CDTimerItem> driveCdBar;
    engine::Ref<engine::Text> hpTxt;

    // Takes the role whose state it shows: tilts to the stage camera, colours the HP fill, sets up the buff row,
    // the read bar and the cooldown bars, and shows the role's HP at once. A second call drops what the first one followed.
    virtual void OnInit(RoleBase& role);
    virtual void OnShow();
    virtual void OnHide();
    // Shows hp: the number, and hp / maxhp on the bar (an empty bar for a role without HP to have).
    void SetHp(std::int32_t hp);
    // Shows or hides the bullet row.
    void ShowBullets(bool isOn);
    // Ends every subscription to the role and the running HP count.
    void OnRoleGone();
    // True while an HP count runs.
    bool isCounting() const { return !hpST.isFree(); }

    BOOST_DESCRIBE_CLASS(HeadPanel, (engine::Behaviour),
                         (buffPanel, bulletPanel, readablePanel, hpSld, lockCdBar, dressCdBar, driveCdBar, hpTxt), (),
                         ())

protected:
    void OnDestroy() override;

    engine::Ref<RoleBase> role;
    SingleTweener hpST;  // the running HP count

private:
    void On_hp_VC(const std::int32_t& nv, const std::int32_t& ov);

    // Unsubscribes the cooldown bars from the timers OnInit gave them.
    void UnbindBars();

    std::weak_ptr<Role::Model> model_;  // the role's model, followed while it lives
    // Each bar and the buff whose duration it follows.
    std::vector<std::pair<engine::Ref<CDTimerItem>, engine::Ref<Buff::Base>>> bars_;
    std::int32_t maxhp_ = 0;
};
ENGINE_TYPE_NAME(HeadPanel, "Orvane.PlayStage.HeadPanel")

}  // namespace Orvane::PlayStage
