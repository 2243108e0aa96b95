#include "game/screens/panels/DrawCardPanel.h"

#include "tests/game/screens/support/HomeScreensFixture.h"
#include "game/screens/cards/CardAward.h"
#include "game/screens/home/ModelFromPath.h"
#include "game/screens/home/UIFunctionRealization.h"
#include "game/shell/ads/AdCtrler.h"
#include "game/shell/config/ConfigItemCard.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace Orvane::testing {
namespace {

using engine::Ref;
using namespace std::chrono;

class DrawCardPanelTest : public HomeScreensFixture {
protected:
    // The home configuration with its card-pack rules changed by edit; before the panel is first built.
    void EditRules(const std::function<void(std::vector<CardBagAward>&)>& edit) {
        auto json = std::make_shared<AllJson>(*UIFunctionRealization::allJson);
        edit(json->cardBagAward);
        UIFunctionRealization::allJson = json;
    }
    Ref<UI::DrawCardPanel> Open() {
        EXPECT_TRUE(TapOn(Ui()->curPage(), "CardDrawBtn"));
        StepFrames(1);
        return engine::RefCast<UI::DrawCardPanel>(Ui()->GetPanel(UIName::DrawCardPanel));
    }
    bool Awarded(const Ref<UI::DrawCardPanel>& panel) { return panel->GetAwardInterface->ActiveSelf(); }
    // Waits for the bars, then goes back to the packs by the award view's button.
    void Leave(const Ref<UI::DrawCardPanel>& panel) {
        ASSERT_TRUE(RunUntil([&] { return panel->doubleVideoBtn->Owner().ActiveInHierarchy(); }));
        ASSERT_TRUE(TapOn(panel, "doubleVideoBtn"));
        EXPECT_FALSE(Awarded(panel));
    }
    std::string Saved() { return GetEngine().Prefs().GetString("cardBagFrequencyLimit_S"); }
    std::string PackText(const Ref<UI::DrawCardPanel>& panel, std::size_t pack) {
        return panel->Items_parent->GetTransform()
            .Child(pack)
            ->Find("explainText")
            ->Owner()
            .GetComponent<engine::Text>()
            ->text;
    }
    engine::AndroidSimulation& Ads() { return engine::Platform::Current().Simulation(); }
    std::int32_t Patch(std::int32_t id) { return UIFunctionRealization::GetSaveChange_Patch(std::to_string(id)); }
    // The fragments of every card together.
    std::int32_t AllFragments() {
        std::int32_t all = 0;
        for (std::int32_t id = 1001; id <= 1007; ++id) all += Patch(id);
        return all;
    }
};

// Five chances on pack 0: three free draws, then two by rewarded video through the ad host; then it is off.
TEST_F(DrawCardPanelTest, ThreeFreeDrawsOnPackZeroThenDrawsByVideo) {
    ASSERT_TRUE(BootHome());
    SetLocalDate(2026y / December / 27);
    EditRules([](auto& rules) { rules[0].buyUpperLimit = 5; });
    Ref<UI::DrawCardPanel> panel = Open();
    ASSERT_TRUE(panel);
    EXPECT_EQ(Saved(), "12|27|5|2|1|2026");
    EXPECT_EQ(PackText(panel, 0), "今日还剩5次机会");
    Ads().adOutcome = engine::AdOutcome::Success;
    for (int draw = 1; draw <= 5; ++draw) {
        SCOPED_TRACE(draw);
        EXPECT_EQ(panel->freeImage->ActiveSelf(), draw <= 3);
        EXPECT_EQ(panel->videoImage->ActiveSelf(), draw > 3);
        const std::int32_t ads = AdCtrler::VADHandler::lastAdId;
        ASSERT_TRUE(TapOn(panel, "Blue_DrawBtn"));
        EXPECT_EQ(Saved(), fmt::format("12|27|{}|2|1|2026", 5 - draw)) << "written at the tap";
        if (draw <= 3) {
            EXPECT_EQ(AdCtrler::VADHandler::lastAdId, ads) << "free";
            EXPECT_TRUE(Awarded(panel));
        } else {
            EXPECT_EQ(AdCtrler::VADHandler::lastAdId, ads + 1);
            EXPECT_FALSE(Awarded(panel)) << "not before the video ends";
            AdvanceSeconds(1.2);
            EXPECT_TRUE(Awarded(panel));
        }
        EXPECT_EQ(panel->arrayCards().size(), 2u);
        Leave(panel);
        EXPECT_EQ(PackText(panel, 0), fmt::format("今日还剩{}次机会", 5 - draw));
    }
    EXPECT_FALSE(panel->SilverBlueCardBag->Interactable());

    // A failed video on pack 1 still takes the chance and gives nothing.
    Ads().adOutcome = engine::AdOutcome::LoadFailure;
    ASSERT_TRUE(TapOn(panel, "Purple_DrawBtn"));
    AdvanceSeconds(1.5);
    EXPECT_FALSE(Awarded(panel));
    EXPECT_EQ(panel->Chances(1), 1);
    EXPECT_EQ(Saved(), "12|27|0|1|1|2026");
}

// The shipped rule of pack 0: three draws a day, all free, each giving two different cards 40 fragments in all.
TEST_F(DrawCardPanelTest, ADrawGivesItsWholeTotalToDifferentCards) {
    ASSERT_TRUE(BootHome());
    Ref<UI::DrawCardPanel> panel = Open();
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->Chances(0), 3);
    for (int draw = 0; draw < 3; ++draw) {
        const std::int32_t before = AllFragments();
        const std::int32_t ads = AdCtrler::VADHandler::lastAdId;
        ASSERT_TRUE(TapOn(panel, "Blue_DrawBtn"));
        EXPECT_EQ(AdCtrler::VADHandler::lastAdId, ads);
        const std::vector<std::int32_t>& cards = panel->arrayCards();
        ASSERT_EQ(cards.size(), 2u);
        EXPECT_NE(cards[0], cards[1]);
        EXPECT_EQ(AllFragments() - before, 40);
        EXPECT_EQ(panel->Award_parent->GetTransform().ChildCount(), 2u);
        Leave(panel);
    }
    EXPECT_FALSE(panel->SilverBlueCardBag->Interactable());
    ASSERT_TRUE(TapOn(panel, "Blue_DrawBtn"));
    EXPECT_EQ(panel->Chances(0), 0);
}

// The panel goes while a draw's video plays: the video's end finds it gone and gives nothing.
TEST_F(DrawCardPanelTest, APanelGoneBeforeItsVideoEndsGivesNothing) {
    ASSERT_TRUE(BootHome());
    Ads().adOutcome = engine::AdOutcome::Success;
    Ref<UI::DrawCardPanel> panel = Open();
    ASSERT_TRUE(panel);
    const std::int32_t ads = AdCtrler::VADHandler::lastAdId;
    const std::int32_t before = AllFragments();
    ASSERT_TRUE(TapOn(panel, "Purple_DrawBtn"));
    ASSERT_EQ(AdCtrler::VADHandler::lastAdId, ads + 1);
    engine::Destroy(Ref<engine::SceneObject>(panel->Owner()));
    AdvanceSeconds(1.5);
    EXPECT_EQ(AllFragments(), before);
    EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Exception), 0u)
        << ::testing::PrintToString(log.Texts(engine::LogLevel::Exception));
}

// A rule with more percent ranges than cards: the last card drawn still takes what the others leave.
TEST_F(DrawCardPanelTest, TheLastCardTakesTheRestWhenTheRuleHasMoreRangesThanCards) {
    ASSERT_TRUE(BootHome());
    EditRules([](auto& rules) { rules[0].RandomDropDebris = {"40,61", "10,20", "0,0"}; });
    Ref<UI::DrawCardPanel> panel = Open();
    ASSERT_TRUE(panel);
    for (int draw = 0; draw < 3; ++draw) {
        SCOPED_TRACE(draw);
        const std::int32_t before = AllFragments();
        ASSERT_TRUE(TapOn(panel, "Blue_DrawBtn"));
        ASSERT_EQ(panel->arrayCards().size(), 2u);
        EXPECT_EQ(AllFragments() - before, 40);
        Leave(panel);
    }
}

// Fragments raise a card's level at its configured thresholds (card 1004: 50, 100, 160, 240, 320).
TEST_F(DrawCardPanelTest, FragmentsRaiseTheLevelAtTheThresholds) {
    struct Step {
        std::int32_t fragments;
        std::int32_t total;
        std::int32_t level;
        bool isNew;
    };
    const Step steps[] = {{49, 49, 0, false}, {1, 50, 1, true},     {49, 99, 1, false},
                          {1, 100, 2, false}, {140, 240, 4, false}, {1000, 1240, 5, false}};
    ASSERT_TRUE(BootHome());
    ASSERT_EQ(Config::ItemCard::Base::Dict().at("1004")->lvupPieces,
              (std::vector<std::int32_t>{50, 100, 160, 240, 320}));
    Ref<UI::DrawCardPanel> panel = Open();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.total);
        Ref<engine::Image> cell = UI::CardAward::Give(1004, s.fragments, panel->Award_parent, {});
        ASSERT_TRUE(cell);
        EXPECT_EQ(Patch(1004), s.total);
        EXPECT_EQ(UIFunctionRealization::GetSaveChange_Lv("1004"), s.level);
        EXPECT_EQ(cell->GetTransform().Find("changeImage/newLabel")->Owner().ActiveSelf(), s.isNew);
        EXPECT_EQ(cell->GetTransform().Find("changeImage/countText")->Owner().GetComponent<engine::Text>()->text,
                  fmt::format("X{}", s.fragments));
    }
}

// Thresholds that can not be met as levels are meant (none, one of 0 reached with no fragments, one below 0)
// switch the packs off with an error naming the card, and a tap awards nothing.
TEST_F(DrawCardPanelTest, ThresholdsOfZeroOrLessOrNoneSwitchThePacksOff) {
    struct Bad {
        std::vector<std::int32_t> thresholds;
        const char* what;
    };
    const Bad bad[] = {{{}, "card 1004 has no level thresholds"},
                       {{0, 50, 100, 160, 240}, "card 1004 has a level threshold of 0 or less"},
                       {{-5, 50}, "card 1004 has a level threshold of 0 or less"}};
    ASSERT_TRUE(BootHome());
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.what);
        EditCardRecord("1004", [&](ItemCardData& r) { r.PieceCost = b.thresholds; });
        log.Clear();
        Ref<UI::DrawCardPanel> panel = Open();
        ASSERT_TRUE(panel);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("card pack 0 is off: ") + b.what));
        EXPECT_FALSE(panel->SilverBlueCardBag->Interactable());
        const std::int32_t before = Patch(1001) + Patch(1002) + Patch(1003) + Patch(1004);
        panel->OnPackTap(0);
        StepFrames(1);
        EXPECT_FALSE(Awarded(panel));
        EXPECT_EQ(Patch(1001) + Patch(1002) + Patch(1003) + Patch(1004), before);
        Ui()->HidePanel(UIName::DrawCardPanel);
        StepFrames(1);
    }
}

// The chances belong to a whole date: a new day renews them at the next show, at a tap and at the close, also
// when only the year differs.
TEST_F(DrawCardPanelTest, ANewDayRenewsTheChancesAlsoAcrossAYear) {
    struct Case {
        const char* saved;
        year_month_day today;
        std::int32_t pack0;
        bool damaged = false;  // said with an error
    };
    const Case cases[] = {
        {"12|27|1|0|1|2026", 2026y / December / 27, 1},        // the same day
        {"12|27|1|0|1|2026", 2026y / December / 28, 3},        // the next day
        {"12|27|1|0|1|2025", 2026y / December / 27, 3},        // the same day a year later
        {"12|27|1|0|1", 2026y / December / 27, 1},             // saved before the year was kept
        {"12|27|x|0|1|2026", 2026y / December / 27, 3, true},  // damaged: today's chances
        {"12|27|1|0|1|x", 2026y / December / 27, 3, true},     // a damaged year too
    };
    ASSERT_TRUE(BootHome());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        SetLocalDate(c.today);
        GetEngine().Prefs().SetString("cardBagFrequencyLimit_S", c.saved);
        log.Clear();
        Ref<UI::DrawCardPanel> panel = Open();
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->Chances(0), c.pack0);
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "card packs: saved chances [" + std::string(c.saved) +
                                                            "] do not read; today's are given"),
                  c.damaged);
        Ui()->HidePanel(UIName::DrawCardPanel);
        StepFrames(1);
    }

    // Open on 31 December with every free draw used; past midnight a tap finds the new year's chances.
    SetLocalDate(2026y / December / 31);
    GetEngine().Prefs().SetString("cardBagFrequencyLimit_S", "12|31|0|0|0|2026");
    Ref<UI::DrawCardPanel> panel = Open();
    EXPECT_EQ(panel->Chances(0), 0);
    SetLocalDate(2027y / January / 1);
    panel->OnPackTap(0);
    EXPECT_TRUE(Awarded(panel));
    EXPECT_EQ(panel->Chances(0), 2);
    EXPECT_EQ(Saved(), "1|1|2|2|1|2027");
    Leave(panel);

    // Closing after another midnight saves the new day's chances, not the old day's.
    SetLocalDate(2027y / January / 2);
    Ui()->HidePanel(UIName::DrawCardPanel);
    StepFrames(1);
    EXPECT_EQ(Saved(), "1|2|3|2|1|2027");
}

// A pack rule the panel cannot draw by: its pack is switched off with an error; the other packs go on.
TEST_F(DrawCardPanelTest, ABadRuleSwitchesItsPackOff) {
    struct Case {
        const char* what;
        std::function<void(CardBagAward&)> spoil;
    };
    const Case cases[] = {
        {"percent ranges for", [](CardBagAward& r) { r.RandomDropDebris.resize(2); }},
        {"cards a draw",
         [](CardBagAward& r) {
             r.cardKindAmount = {8};
             r.RandomDropDebris.assign(8, "10,12");
         }},
        {"cards a draw", [](CardBagAward& r) { r.cardKindAmount = {0}; }},
        {"is not \"least,greater\"", [](CardBagAward& r) { r.RandomDropDebris[0] = "30,30"; }},
        {"is not \"least,greater\"", [](CardBagAward& r) { r.RandomDropDebris[0] = "40,20"; }},
        {"is not \"least,greater\"", [](CardBagAward& r) { r.RandomDropDebris[0] = "12"; }},
        {"no cardKindAmount", [](CardBagAward& r) { r.cardKindAmount.clear(); }},
        {"no cardDebrisAmount", [](CardBagAward& r) { r.cardDebrisAmount.clear(); }},
        // Shares that could leave the last card less than nothing, which would take fragments away.
        {"can give 102% of the total before the last card",
         [](CardBagAward& r) { r.RandomDropDebris = {"30,35", "30,35", "30,35", "0,0"}; }},
        // Shares so large that their sum would pass 2^31 and wrap round below 100 in 32 bits.
        {"can give 4294967292% of the total before the last card",
         [](CardBagAward& r) { r.RandomDropDebris = {"0,2147483647", "0,2147483647", "0,1", "0,0"}; }},
        {"starts below 0", [](CardBagAward& r) { r.RandomDropDebris[1] = "-10,20"; }},
        {"fragments a draw", [](CardBagAward& r) { r.cardDebrisAmount = {-200}; }},
    };
    ASSERT_TRUE(BootHome());
    const CardBagAward good = UIFunctionRealization::allJson->cardBagAward.at(2);
    ASSERT_EQ(UI::DrawCardPanel::RuleProblem(good), "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CardBagAward bad = good;
        c.spoil(bad);
        EXPECT_NE(UI::DrawCardPanel::RuleProblem(bad).find(c.what), std::string::npos)
            << UI::DrawCardPanel::RuleProblem(bad);
    }

    // On the panel: pack 1 with too few percent ranges.
    EditRules([&](auto& rules) { cases[0].spoil(rules[1]); });
    log.Clear();
    Ref<UI::DrawCardPanel> panel = Open();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "card pack 1 is off: 2 percent ranges for 3 cards"));
    EXPECT_FALSE(panel->DeadPurpleCardBag->Interactable());
    const std::int32_t ads = AdCtrler::VADHandler::lastAdId;
    panel->OnPackTap(1);
    AdvanceSeconds(1.5);
    EXPECT_EQ(AdCtrler::VADHandler::lastAdId, ads) << "no video is asked for";
    EXPECT_FALSE(Awarded(panel));
    EXPECT_EQ(panel->Chances(1), 2);
    ASSERT_TRUE(TapOn(panel, "Blue_DrawBtn"));
    EXPECT_TRUE(Awarded(panel));
}

// Each pack shows its model in its "RawImage" at scale 360 on the UI layer; a draw hides them, and the way back
// shows them again, the same models reused.
TEST_F(DrawCardPanelTest, ThePacksShowTheirModelsExceptInTheAwardView) {
    ASSERT_TRUE(BootHome());
    Ref<UI::DrawCardPanel> panel = Open();
    ASSERT_TRUE(panel);
    engine::Transform& items = panel->Items_parent->GetTransform();
    ASSERT_EQ(items.ChildCount(), 3u);
    std::vector<Ref<engine::SceneObject>> models;
    for (std::size_t i = 0; i < items.ChildCount(); ++i) {
        SCOPED_TRACE(i);
        engine::Transform& holder = *items.Child(i)->Find("RawImage");
        ASSERT_EQ(holder.ChildCount(), 1u);
        Ref<engine::SceneObject> model(holder.Child(0)->Owner());
        EXPECT_EQ(model->GetComponent<ModelFromPath>()->path, "Home/Model/CardBag_" + std::to_string(i));
        EXPECT_EQ(model->GetTransform().LocalScale(), engine::Vector3(360, 360, 360));
        EXPECT_EQ(engine::SceneObject::LayerToName(model->Layer()), "UI");
        EXPECT_EQ(engine::SceneObject::LayerToName(model->GetTransform().Child(0)->Owner().Layer()), "UI");
        models.push_back(model);
    }
    ASSERT_TRUE(TapOn(panel, "Blue_DrawBtn"));
    for (std::size_t i = 0; i < items.ChildCount(); ++i)
        EXPECT_FALSE(items.Child(i)->Find("RawImage")->Owner().ActiveSelf());
    Leave(panel);
    for (std::size_t i = 0; i < items.ChildCount(); ++i) {
        engine::Transform& holder = *items.Child(i)->Find("RawImage");
        EXPECT_TRUE(holder.Owner().ActiveSelf());
        ASSERT_EQ(holder.ChildCount(), 1u);
        EXPECT_EQ(Ref<engine::SceneObject>(holder.Child(0)->Owner()), models[i]);
    }
}

TEST_F(DrawCardPanelTest, TheCallerIsToldWhenThePanelHides) {
    ASSERT_TRUE(BootHome());
    int ended = 0;
    Ui()->ShowPanel(UIName::DrawCardPanel, engine::Box(UI::DrawCardPanel::VO{[&] { ++ended; }}));
    StepFrames(1);
    Ui()->HidePanel(UIName::DrawCardPanel);
    EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace Orvane::testing
