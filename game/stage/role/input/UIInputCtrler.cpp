#include "game/stage/role/input/UIInputCtrler.h"

#include "engine/base/Log.h"

#include <utility>

namespace Orvane::PlayStage::Role::Act {

void UIInputCtrler::ShowReleaseDrag(bool isOn) {
    releaseDragShown_ = isOn;
    engine::Log::Info("[UIInputCtrler] release button {}", isOn ? "shown" : "hidden");
}

void UIInputCtrler::ShowDressItem(std::shared_ptr<const engine::Sprite> sp) {
    dressItemShown_ = true;
    dressItemSp_ = std::move(sp);
    engine::Log::Info("[UIInputCtrler] dress button shown with [{}]", dressItemSp_ ? dressItemSp_->path : "");
}

}  // namespace Orvane::PlayStage::Role::Act
