#pragma once

#include "game/screens/home/AllJson.h"
#include "game/screens/panels/AnimePanel.h"
#include "framework/app/ui/UIButton.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Box.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <utility>

namespace Orvane::UI {

// The treasure boxes won in matches, up to four. A box opens for a rewarded video and gives fragments of two
// different item cards; after a video that fails or times out its button takes taps again. A box rule the
// configuration gets wrong switches every box button off with an error.
class CDBoxPanel : public AnimePanel {
public:
    static constexpr std::int32_t kPlaces = 4;

    // Set in the template.
    engine::Ref<engine::SceneObject> ItemsParent;  // four places: "treasureBox" (with "RawImage", "DrawBtn"), "null"
    engine::Ref<engine::SceneObject> Award_parent;
    engine::Ref<engine::SceneObject> GetAwardInterface;
    engine::Ref<UIButton> doubleVideoBtn;  // closes the award view, shown once the bars have finished

    std::int32_t videoCallReceptionValue = 0;  // the box whose video runs
    std::string treasureBoxPath = "Home/Model/treasureBox";

    // The two cards of the last box opened by video.
    const std::pair<std::int32_t, std::int32_t>& LastCards() const { return lastCards_; }
    // Whether place i shows a full box.
    bool IsFull(std::int32_t i) const;
    engine::Ref<UIButton> DrawBtn(std::int32_t i) const;

    // The tutorial's box: card cardId gets count fragments, place boxIndex is emptied; no video.
    void GuideAward(std::int32_t cardId, std::int32_t count, std::int32_t boxIndex);
    void OpenBox(std::int32_t i);
    void CloseAward();

    // What makes a box rule unusable; empty when it is fit.
    static std::string RuleProblem(const TreasureBoxAward& rule);

    BOOST_DESCRIBE_CLASS(CDBoxPanel, (AnimePanel), (ItemsParent, Award_parent, GetAwardInterface, doubleVideoBtn), (),
                         ())

protected:
    void OnInit() override;
    void OnShow(const UISwitchEvent& e) override;
    void ListenOnInitDelete(bool isOn) override;

private:
    const TreasureBoxAward* Rule() const;
    engine::Ref<engine::Transform> Place(std::int32_t i) const;
    void ShowBoxes();
    void SetFull(std::int32_t i, bool full);
    void Empty(std::int32_t i);
    void BoxAward();
    void ClearAward();
    void OnVideoResult(const engine::Box& ctx);

    std::pair<std::int32_t, std::int32_t> lastCards_{};
    bool usable_ = false;
};

ENGINE_TYPE_NAME(CDBoxPanel, "Orvane.UI.CDBoxPanel")

}  // namespace Orvane::UI
