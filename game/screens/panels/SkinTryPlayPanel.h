#pragma once

#include "game/screens/cards/BottomItemCard.h"
#include "game/screens/panels/AnimePanel.h"
#include "framework/app/ui/UIButton.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Box.h"
#include "engine/reflect/TypeName.h"
#include "engine/ui/Text.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <vector>

namespace Orvane::UI {

// The last screen before a match: the player's side, role and loadout, a preview of the role in skin "1001", and
// two ways into the match: at once in the current skin, or in skin "1001" after a rewarded video. Both hand the
// loadout shown and the match skin to the home-screen state and start the stage.
// - Kept once made; closing slides it out and switches it off without telling the UI manager.
// - A video that fails or is not answered gives the video button back.
class SkinTryPlayPanel : public AnimePanel {
public:
    static constexpr const char* kTrialSkin = "1001";

    // Set in the template.
    engine::Ref<engine::SceneObject> downImage_Parent;  // holds the role icon "stp_playerIcon"
    engine::Ref<UIButton> stp_PlayGameBtn;
    engine::Ref<UIButton> stp_VideoBtn;
    engine::Ref<engine::Text> stp_playerNameText;
    engine::Ref<engine::Text> stp_playerCampText;
    engine::Ref<engine::SceneObject> m_RawImage;  // the preview model's parent
    std::vector<engine::Ref<BottomItemCard>> ItemList;

    // The equipped card ids of the side; the ids shown in the row, which go to the match.
    std::vector<std::int32_t> reception_arrays;
    std::vector<std::int32_t> m_CurrentSkillList;

    void HideSelf() override;

    BOOST_DESCRIBE_CLASS(SkinTryPlayPanel, (AnimePanel),
                         (downImage_Parent, stp_PlayGameBtn, stp_VideoBtn, stp_playerNameText, stp_playerCampText,
                          m_RawImage, ItemList),
                         (), ())

protected:
    void OnInit() override;
    void OnShow(const UISwitchEvent& e) override;
    void ListenOnInitDelete(bool isOn) override;

private:
    void Play();
    void Video();
    void OnVideoResult(const engine::Box& box);
    // Logs the match's role and skin and hands the row's card ids to the match.
    void HandOver();
    void HidePreview();
    static void StartMatch();

    bool videoAsked_ = false;
};

ENGINE_TYPE_NAME(SkinTryPlayPanel, "Orvane.UI.SkinTryPlayPanel")

}  // namespace Orvane::UI
