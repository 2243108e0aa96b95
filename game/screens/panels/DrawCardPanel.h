#pragma once

#include "game/screens/home/AllJson.h"
#include "game/screens/panels/AnimePanel.h"
#include "framework/app/ui/UIButton.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe/class.hpp>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Orvane::UI {

// The three card packs of the day. A draw gives fragments of a few different item cards; pack 0 gives its first
// three draws of a day free and the rest for a rewarded video, packs 1 and 2 always ask for a video. The chances
// left belong to a calendar date: saved with that date (year included) after every draw, renewed when the day
// changes while the panel is open. A pack whose rule the configuration gets wrong is disabled with an error.
class DrawCardPanel : public AnimePanel {
public:
    static constexpr std::int32_t kPacks = 3;
    static constexpr std::int32_t kMaxCards = 7;  // a draw chooses among the seven cards
    static constexpr std::int32_t kFreeDraws = 3;

    // The show data of a caller that wants to know when the panel hides.
    struct VO {
        std::function<void()> onEnd;
    };

    // Set in the template.
    engine::Ref<engine::SceneObject> Items_parent;  // a child per pack: "RawImage" (its model) and "explainText"
    engine::Ref<UIButton> SilverBlueCardBag;
    engine::Ref<UIButton> DeadPurpleCardBag;
    engine::Ref<UIButton> TwinkleGoldenCardBag;
    engine::Ref<engine::SceneObject> Award_parent;
    engine::Ref<engine::SceneObject> GetAwardInterface;
    engine::Ref<UIButton> doubleVideoBtn;  // back from the award view, shown once the bars have finished
    engine::Ref<engine::SceneObject> videoImage;
    engine::Ref<engine::SceneObject> freeImage;

    // The chances left today of each pack.
    std::int32_t Chances(std::int32_t pack) const { return chances_[static_cast<std::size_t>(pack)]; }
    // The ids of the last draw's cards, in the order chosen.
    const std::vector<std::int32_t>& arrayCards() const { return arrayCards_; }

    // What makes a pack rule unusable; empty when it is fit.
    static std::string RuleProblem(const CardBagAward& rule);

    // The taps of the pack buttons and of doubleVideoBtn.
    void OnPackTap(std::int32_t pack);
    void LeaveAward();

    BOOST_DESCRIBE_CLASS(DrawCardPanel, (AnimePanel),
                         (Items_parent, SilverBlueCardBag, DeadPurpleCardBag, TwinkleGoldenCardBag, Award_parent,
                          GetAwardInterface, doubleVideoBtn, videoImage, freeImage),
                         (), ())

protected:
    void OnInit() override;
    void OnShow(const UISwitchEvent& e) override;
    void OnHide(const UISwitchEvent& e) override;

private:
    const CardBagAward* Rule(std::int32_t pack) const;
    // The rule of a pack that may be drawn, none (logged once a show) when it is missing or unfit.
    const CardBagAward* UsableRule(std::int32_t pack) const;
    engine::Ref<UIButton> Button(std::int32_t pack) const;
    // The chances of today: the saved ones when they belong to today, else each rule's daily limit (saved).
    void RestoreChances();
    // A new day since the chances were restored renews them.
    void CheckDay();
    void SaveChances() const;
    void UpdateButtons();
    void UpdateTexts();
    void ShowModels();
    void Draw(std::int32_t pack);

    std::vector<CardBagAward> Var;
    std::array<std::int32_t, kPacks> chances_{};
    std::array<bool, kPacks> usable_{};
    std::chrono::year_month_day day_{};
    std::vector<std::int32_t> arrayCards_;
    std::function<void()> onEnd_;
};

ENGINE_TYPE_NAME(DrawCardPanel, "Orvane.UI.DrawCardPanel")

}  // namespace Orvane::UI
