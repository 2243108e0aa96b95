/*
 * Picks the icon's sprite from the door's isBroken, subscribed to in OnInit and left in OnDestroy.
 */
#include "game/stage/objects/ReadablePanel_LockDoor.h"

namespace Orvane::PlayStage {

namespace {
using Handler = IObservable<bool>::Handler;
}

void ReadablePanel_LockDoor::OnInit() {
    ReadablePanel::OnInit();
    // The old door is left through listened_, because door may already point to another one.
    if (listened_) listened_->isBroken.Off(Handler::Bind<&ReadablePanel_LockDoor::On_isBroken_VC>(*this));
    listened_ = door;
    if (listened_) listened_->isBroken.OnAndInit(Handler::Bind<&ReadablePanel_LockDoor::On_isBroken_VC>(*this));
}

void ReadablePanel_LockDoor::OnDestroy() {
    if (listened_) listened_->isBroken.Off(Handler::Bind<&ReadablePanel_LockDoor::On_isBroken_VC>(*this));
    listened_ = {};
}

void ReadablePanel_LockDoor::On_isBroken_VC(const bool& nv, const bool&) {
    if (!icon) return;
    icon->sprite = nv ? brokenSp : lockingSp;
    // Resized after each swap, as the two sprites may differ in size.
    if (icon->GetRectTransform()) icon->SetNativeSize();
}

}  // namespace Orvane::PlayStage
