/*
 * Mirrors a door's open state onto an icon and a map mark, through a subscription that OnInit
 * makes and OnDestroy ends.
 */
#include "game/stage/objects/ReadablePanel_EscapeDoor.h"

namespace Orvane::PlayStage {

namespace {
using Handler = IObservable<bool>::Handler;
}

void ReadablePanel_EscapeDoor::OnInit() {
    ReadablePanel::OnInit();
    // Leaving the previous door first lets OnInit run again, even with another door assigned.
    if (listened_) listened_->isOpen.Off(Handler::Bind<&ReadablePanel_EscapeDoor::On_isOpen_VC>(*this));
    listened_ = door;
    if (listened_) listened_->isOpen.OnAndInit(Handler::Bind<&ReadablePanel_EscapeDoor::On_isOpen_VC>(*this));
}

void ReadablePanel_EscapeDoor::OnDestroy() {
    if (listened_) listened_->isOpen.Off(Handler::Bind<&ReadablePanel_EscapeDoor::On_isOpen_VC>(*this));
    listened_ = {};
}

void ReadablePanel_EscapeDoor::On_isOpen_VC(const bool& nv, const bool&) {
    const std::shared_ptr<const engine::Sprite>& sp = nv ? unlockSp : lockingSp;
    if (icon) {
        icon->sprite = sp;
        if (icon->GetRectTransform()) icon->SetNativeSize();
    }
    // The handler reaches the mark through listened_, so OnInit sets that before subscribing.
    if (listened_ && listened_->mapSign) listened_->mapSign->sprite = sp;
}

}  // namespace Orvane::PlayStage
