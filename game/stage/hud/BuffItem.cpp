/*
 * Counts a buff's duration down on its own clock: a start of the buff's timer sets length and
 * fill, and each Update takes off the frame time until the icon hides.
 */
#include "game/stage/hud/BuffItem.h"

#include "game/stage/buff/BuffBase.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Enum.h"
#include "engine/ui/Sprite.h"

#include <string>

namespace Orvane::PlayStage {

namespace {
using StartHandler = engine::Event<float>::Handler;
}

void BuffItem::OnShow(Buff::Base& shown) {
    // Detaches from an earlier buff while buff_ still points to it.
    Unlisten();
    buff_ = engine::Ref<Buff::Base>(shown);
    if (icon) icon->sprite = engine::Sprite::Load(std::string(kIconRoot) + std::string(engine::EnumName(shown.type)));
    shown.cdTimer.onStart.Add(StartHandler::Bind<&BuffItem::On_cdStart_ev>(*this));
}

void BuffItem::OnHide() { Unlisten(); }

Buff::Base* BuffItem::buff() const { return buff_.Get(); }

void BuffItem::On_cdStart_ev(float cd) {
    if (pcsImg) pcsImg->fillAmount = 1;
    totle = cur = cd;
}

void BuffItem::Update() {
    cur -= static_cast<float>(engine::Time::DeltaTime());
    // Returning here also keeps a totle of 0 from reaching the division below.
    if (cur <= 0) {
        Owner().SetActive(false);
        return;
    }
    // A 4 second duration after 1 second gives 3 / 4, a fill of 0.75.
    if (pcsImg) pcsImg->fillAmount = cur / totle;
}

void BuffItem::OnDestroy() { Unlisten(); }

void BuffItem::Unlisten() {
    if (Buff::Base* shown = buff_.Get())
        shown->cdTimer.onStart.Remove(StartHandler::Bind<&BuffItem::On_cdStart_ev>(*this));
    buff_ = {};
}

}  // namespace Orvane::PlayStage
