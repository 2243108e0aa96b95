/*
 * Shows or hides the icon's object from the box's isFinish, subscribed to in OnInit and left in
 * OnDestroy.
 */
#include "game/stage/objects/ReadablePanel_KeyBox.h"

namespace Orvane::PlayStage {

namespace {
using Handler = IObservable<bool>::Handler;
}

void ReadablePanel_KeyBox::OnInit() {
    ReadablePanel::OnInit();
    // listened_ still holds the box of an earlier OnInit, so reassigning keybox leaves no old
    // subscription behind.
    if (listened_) listened_->isFinish.Off(Handler::Bind<&ReadablePanel_KeyBox::On_isFinish_VC>(*this));
    listened_ = keybox;
    if (listened_) listened_->isFinish.OnAndInit(Handler::Bind<&ReadablePanel_KeyBox::On_isFinish_VC>(*this));
}

void ReadablePanel_KeyBox::OnDestroy() {
    if (listened_) listened_->isFinish.Off(Handler::Bind<&ReadablePanel_KeyBox::On_isFinish_VC>(*this));
    listened_ = {};
}

void ReadablePanel_KeyBox::On_isFinish_VC(const bool& nv, const bool&) {
    if (icon) icon->Owner().SetActive(!nv);
}

}  // namespace Orvane::PlayStage
