#pragma once

#include "game/stage/buff/BuffBase.h"
#include "game/stage/buff/BuffType.h"
#include "game/stage/hud/BuffItem.h"
#include "framework/core/pool/IObjectPool.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe.hpp>

#include <array>
#include <map>
#include <memory>

namespace Orvane::PlayStage {

class RoleBase;

// The row of icons of a role's timed buffs over its head ("Buffs"): one icon, lent by a UI pool of clones of
// buffItemPfb, for every buff of the kinds in showingBuffType while it is on. A newly shown icon comes last in the
// row; it goes back to the pool when its buff goes off.
// - OnInit subscribes to the isOn value of each shown kind of the role (no immediate call: nothing is on yet).
// - Every subscription, the icons' included, ends with Unbind: when the panel is destroyed, and when its role
//   goes (the role calls it through its head panel), so no buff ever reaches a panel that is gone, nor a panel
//   a buff that is gone.
class BuffPanel : public engine::Behaviour {
public:
    // What the row knows of one shown kind: the buff, and its icon while the buff is on.
    // NOTE: an engine Object, so that the handler bound to it carries its life.
    class BuffInfo : public engine::Object {
    public:
        engine::Ref<BuffPanel> panel;
        engine::Ref<Buff::Base> buff;
        engine::Ref<BuffItem> item;  // none while the buff is off

        // On: an icon from the pool (unless one is shown) showing the buff. Off: the icon hides and goes back.
        void On_isOn_VC(const bool& nv, const bool& ov);
    };

    // The kinds with an icon, in the order they are subscribed.
    static constexpr std::array<Buff::Type, 5> showingBuffType{
        Buff::Type::Rushing, Buff::Type::HighJump, Buff::Type::Traped, Buff::Type::Dizzy, Buff::Type::Kneel};

    engine::Ref<BuffItem> buffItemPfb;  // an inactive icon inside the row

    // Takes the role and follows its buffs of the shown kinds; a second call drops what the first one followed.
    virtual void OnInit(RoleBase& role);
    // Ends every subscription to the role's buffs; shown icons stop following theirs.
    void Unbind();
    // The record of a shown kind; null for a kind without an icon, or before OnInit.
    const BuffInfo* Info(Buff::Type type) const;

    BOOST_DESCRIBE_CLASS(BuffPanel, (engine::Behaviour), (buffItemPfb), (), ())

protected:
    void OnDestroy() override;

    engine::Ref<RoleBase> role;
    std::unique_ptr<IObjectPool<engine::Ref<BuffItem>>> pool;  // rooted at the panel; none without a template
    std::map<Buff::Type, std::unique_ptr<BuffInfo>> dict;
};
ENGINE_TYPE_NAME(BuffPanel, "Orvane.PlayStage.BuffPanel")

}  // namespace Orvane::PlayStage
