#pragma once

#include "game/screens/cards/BottomItemCard.h"
#include "game/screens/panels/UIPanelBase.h"
#include "game/shell/config/SkinItemData.h"
#include "framework/app/ui/UIButton.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Box.h"
#include "engine/reflect/TypeName.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Orvane::UI {

// The next-day reward: skin 1002 of hunter role 1001. On the day of the first visit a rewarded video lends it for
// one match; on a later day it is a login reward, given for good. Either choice starts a match at once with the
// hunter loadout shown on the panel.
// - A video that fails or is not answered gives the video button back.
class NextDayPanel : public UIPanelBase {
public:
    static constexpr const char* kReward = "1001|1002";  // role number | skin id
    static constexpr const char* kStageSkin = "Prefab/Stage/Role/Skin/H1001/1002";
    static constexpr const char* kFirstDayTitle = "次日永久获得";
    static constexpr const char* kLaterDayTitle = "登录奖励";

    // Set in the template.
    engine::Ref<engine::SceneObject> m_RawImage;  // the preview's parent
    engine::Ref<UIButton> lookVideoBtn;
    engine::Ref<UIButton> getAwardBtn;
    engine::Ref<engine::Text> describeText;
    engine::Ref<UIButton> stp_VideoBtn;
    engine::Ref<engine::Image> PlayerHead;
    engine::Ref<engine::Text> stp_playerNameText;
    engine::Ref<engine::Text> stp_playerCampText;
    std::vector<engine::Ref<BottomItemCard>> ItemList;
    engine::Ref<engine::SceneObject> NoticeTxt;
    engine::Ref<engine::Text> TitleTxt;

    // --- each show ---
    engine::Ref<engine::SceneObject> ModelParent;  // the home scene's role stand
    std::vector<std::int32_t> reception_arrays;
    bool isJudge_thief = false;
    std::vector<std::int32_t> m_CurrentSkillList;
    const std::string RoleCamp = "H";
    std::string m_RoleId;
    std::string m_SkinId;
    std::shared_ptr<const SkinItemData> skinData;

    BOOST_DESCRIBE_CLASS(NextDayPanel, (UIPanelBase),
                         (m_RawImage, lookVideoBtn, getAwardBtn, describeText, stp_VideoBtn, PlayerHead,
                          stp_playerNameText, stp_playerCampText, ItemList, NoticeTxt, TitleTxt),
                         (), ())

protected:
    void OnInit() override;
    void OnShow(const UISwitchEvent& e) override;
    void ListenOnInitDelete(bool isOn) override;

private:
    void ShowButtons(std::int32_t state);
    void LookVideo();
    void OnVideoResult(const engine::Box& box);
    void GetAward();
    void DirectStart();

    bool videoAsked_ = false;
};

ENGINE_TYPE_NAME(NextDayPanel, "Orvane.UI.NextDayPanel")

}  // namespace Orvane::UI
