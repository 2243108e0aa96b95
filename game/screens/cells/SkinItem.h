#pragma once

#include "game/shell/config/SkinItemData.h"
#include "framework/app/ui/UIButton.h"
#include "framework/core/pool/IRecycable.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeName.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace Orvane::UI {

class RoleDressPage;

// A skin entry's state.
enum class SkinItemState : std::int32_t { Lock = 0, Unlock = 1, Fight = 2 };
BOOST_DESCRIBE_ENUM(SkinItemState, Lock, Unlock, Fight)

// A skin entry of the dressing page: quality frame, picture, name and whether the player owns it ("已拥有") or may
// try it by video ("免费试玩"); a tap selects it. Keeps its record when it goes back to its pool.
class SkinItem : public engine::Behaviour, public IRecycable {
public:
    // The entry's texts.
    static constexpr const char* kOwnedText = "已拥有";
    static constexpr const char* kTrialText = "免费试玩";

    // Set in the template.
    engine::Ref<engine::Image> SkinQuality;
    engine::Ref<engine::Image> SkinImg;
    engine::Ref<engine::Text> SkinName;
    engine::Ref<engine::Text> SkinState;
    engine::Ref<engine::SceneObject> Border;
    engine::Ref<UIButton> SkinBtn;

    bool IsUnlcok = false;  // the skin is not owned: a tap offers the try button
    std::shared_ptr<const SkinItemData> SkinData;
    engine::Ref<RoleDressPage> Panel;
    SkinItemState State = SkinItemState::Lock;

    // The ownership flag's name of a skin: its role's id followed by its id ("H10011002").
    static std::string OwnedFlag(const SkinItemData& data) { return data.belong + data.skinId; }
    // The quality frame of quality 1 to 3; empty for any other.
    static std::string QualityPath(std::int32_t quality);

    // Binds the entry and shows its record; a "default" skin is always owned, and its flag is written so.
    void InitSkinItem(std::shared_ptr<const SkinItemData> data, RoleDressPage* page, bool isShow);
    void ShowBorder(bool isShow);
    void OnRecycle() override {}

    BOOST_DESCRIBE_CLASS(SkinItem, (engine::Behaviour), (SkinQuality, SkinImg, SkinName, SkinState, Border, SkinBtn),
                         (), ())

protected:
    void Awake() override;

private:
    void OnTap();
    void SetState(SkinItemState state);
};

ENGINE_TYPE_NAME(SkinItem, "Orvane.UI.SkinItem")

}  // namespace Orvane::UI
