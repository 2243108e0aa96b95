/*
 * Fills one skin cell from its record and passes taps on to the page. InitSkinItem stores the
 * record and the page, draws the pictures and name, then reads the ownership flag and lets
 * SetState turn it into a text and a tap flag. OnTap hands record and flag to the page, so it does
 * nothing until both have been supplied.
 */
#include "game/screens/cells/SkinItem.h"

#include "game/screens/cards/CardViews.h"
#include "game/screens/home/UIFunctionRealization.h"
#include "game/screens/pages/RoleDressPage.h"

#include <utility>

namespace Orvane::UI {

namespace {

constexpr const char* kDefaultSkin = "default";

}  // namespace

std::string SkinItem::QualityPath(std::int32_t quality) {
    // Quality 2 gives "Home/Pictures/skinQuality_2"; 0 or 4 gives an empty string, which
    // InitSkinItem takes as no frame.
    if (quality < 1 || quality > 3) return {};
    return "Home/Pictures/skinQuality_" + std::to_string(quality);
}

void SkinItem::Awake() {
    if (SkinBtn) SkinBtn->AddClick(UIButton::Callback::Bind<&SkinItem::OnTap>(*this));
}

void SkinItem::InitSkinItem(std::shared_ptr<const SkinItemData> data, RoleDressPage* page, bool isShow) {
    SkinData = std::move(data);
    Panel = page ? engine::Ref<RoleDressPage>(*page) : engine::Ref<RoleDressPage>();
    ShowBorder(isShow);
    if (!SkinData) return;
    const std::string quality = QualityPath(SkinData->skinQuality);
    if (quality.empty()) {
        // A reused cell could still show the frame of its previous record, so it is cleared.
        if (SkinQuality) SkinQuality->sprite = nullptr;
    } else {
        CardViews::SetSprite(SkinQuality, quality);
    }
    CardViews::SetSprite(SkinImg, SkinData->skinIconPath);
    if (SkinImg && SkinImg->sprite) SkinImg->SetNativeSize();
    if (SkinName) SkinName->text = SkinData->skinName;

    bool owned = false;
    if (SkinData->skinId == kDefaultSkin) {
        UIFunctionRealization::SaveBoolData(OwnedFlag(*SkinData), true);
        owned = true;
    } else {
        owned = UIFunctionRealization::GetBoolData(OwnedFlag(*SkinData));
    }
    SetState(owned ? SkinItemState::Unlock : SkinItemState::Lock);
}

void SkinItem::SetState(SkinItemState state) {
    State = state;
    switch (state) {
        case SkinItemState::Unlock:
            if (SkinState) SkinState->text = kOwnedText;
            IsUnlcok = false;
            break;
        case SkinItemState::Lock:
            if (SkinState) SkinState->text = kTrialText;
            IsUnlcok = true;
            break;
        // Fight changes only the flag and leaves the state text as it was.
        case SkinItemState::Fight: IsUnlcok = false; break;
    }
}

void SkinItem::ShowBorder(bool isShow) {
    if (Border) Border->SetActive(isShow);
}

void SkinItem::OnTap() {
    if (Panel && SkinData) Panel->ClickSkinItem(SkinData, IsUnlcok);
}

}  // namespace Orvane::UI
