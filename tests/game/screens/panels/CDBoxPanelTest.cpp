#include "game/screens/panels/CDBoxPanel.h"

#include "tests/game/screens/support/HomeScreensFixture.h"
#include "game/screens/home/UIFunctionRealization.h"
#include "game/shell/ads/AdCtrler.h"
#include "framework/core/util/Util.h"
#include "engine/platform/Platform.h"
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orvane::testing {
namespace {

using engine::Ref;

class CDBoxPanelTest : public HomeScreensFixture {
protected:
    Ref<UI::CDBoxPanel> Open() {
        EXPECT_TRUE(TapOn(Ui()->curPage(), "CDBoxBtn"));
        StepFrames(1);
        return engine::RefCast<UI::CDBoxPanel>(Ui()->GetPanel(UIName::CDBoxPanel));
    }
    void Reopen() {
        Ui()->HidePanel(UIName::CDBoxPanel);
        StepFrames(1);
    }
    static std::vector<bool> Places(const Ref<UI::CDBoxPanel>& panel) {
        std::vector<bool> full;
        for (std::int32_t i = 0; i < UI::CDBoxPanel::kPlaces; ++i) {
            full.push_back(panel->IsFull(i));
            EXPECT_NE(panel->IsFull(i),
                      panel->ItemsParent->GetTransform().Child(std::size_t(i))->Find("null")->Owner().ActiveSelf());
        }
        return full;
    }
    // Taps the open button of box place i, as a finger would.
    bool TapBox(const Ref<UI::CDBoxPanel>& panel, std::int32_t i) {
        Ref<engine::SceneObject> target(panel->DrawBtn(i)->Owner());
        Ref<engine::SceneObject> hit = engine::EventSystem::Current()->TapObject(Util::GetFullPath(target));
        StepFrames(1);
        return hit && (hit == target || hit->GetTransform().IsChildOf(target->GetTransform()));
    }
    void SetCount(const char* count) { GetEngine().Prefs().SetString("treasureBoxCounts_S", count); }
    std::string Saved() { return GetEngine().Prefs().GetString("treasureBoxCounts_S"); }
    bool Awarded(const Ref<UI::CDBoxPanel>& panel) { return panel->GetAwardInterface->ActiveSelf(); }
    engine::AndroidSimulation& Ads() { return engine::Platform::Current().Simulation(); }
    static std::int32_t Patch(std::int32_t id) {
        return UIFunctionRealization::GetSaveChange_Patch(std::to_string(id));
    }
};

TEST_F(CDBoxPanelTest, ThePlacesFollowTheSavedCount) {
    struct Case {
        std::optional<const char*> saved;
        std::vector<bool> places;
    };
    const Case cases[] = {
        {std::nullopt, {false, false, false, false}},
        {"0", {false, false, false, false}},
        {"2", {true, true, false, false}},
        {"4", {true, true, true, true}},
    };
    ASSERT_TRUE(BootHome());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved.value_or("(nothing)"));
        GetEngine().Prefs().DeleteKey("treasureBoxCounts_S");
        if (c.saved) SetCount(*c.saved);
        Ref<UI::CDBoxPanel> panel = Open();
        ASSERT_TRUE(panel);
        EXPECT_EQ(Places(panel), c.places);
        Reopen();
    }
}

// A box opened by a rewarded video through the ad host gives two different cards the box's fragments each.
TEST_F(CDBoxPanelTest, ABoxOpenedByVideoAwardsTwoDistinctCards) {
    ASSERT_TRUE(BootHome());
    Ads().adOutcome = engine::AdOutcome::Success;
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        SetCount("3");
        Ref<UI::CDBoxPanel> panel = Open();
        ASSERT_TRUE(panel);
        std::vector<std::int32_t> before;
        for (std::int32_t id = 1001; id <= 1007; ++id) before.push_back(Patch(id));
        const std::int32_t ads = AdCtrler::VADHandler::lastAdId;
        ASSERT_TRUE(TapBox(panel, 1));
        EXPECT_EQ(AdCtrler::VADHandler::lastAdId, ads + 1);
        EXPECT_FALSE(panel->DrawBtn(1)->Interactable()) << "while the video runs";
        AdvanceSeconds(1.2);
        ASSERT_TRUE(Awarded(panel));
        const auto [a, b] = panel->LastCards();
        EXPECT_NE(a, b);
        for (std::int32_t id : {a, b}) {
            EXPECT_GE(id, 1001);
            EXPECT_LE(id, 1007);
            EXPECT_EQ(Patch(id) - before[std::size_t(id - 1001)], 40);
        }
        EXPECT_EQ(panel->Award_parent->GetTransform().ChildCount(), 2u);
        EXPECT_EQ(Places(panel), (std::vector<bool>{true, false, true, false}));
        EXPECT_EQ(Saved(), "2");
        ASSERT_TRUE(RunUntil([&] { return panel->doubleVideoBtn->Owner().ActiveInHierarchy(); }));
        ASSERT_TRUE(TapOn(panel, "doubleVideoBtn"));
        EXPECT_FALSE(Awarded(panel));
        EXPECT_EQ(panel->Award_parent->GetTransform().ChildCount(), 0u);
        Reopen();
    }
}

// A video that fails, or that never answers, leaves the box full and its button usable again.
TEST_F(CDBoxPanelTest, AfterAFailedOrTimedOutVideoTheBoxCanBeTriedAgain) {
    struct Case {
        engine::AdOutcome outcome;
        double wait;
    };
    const Case cases[] = {{engine::AdOutcome::LoadFailure, 1.5}, {engine::AdOutcome::NoAnswer, 46}};
    ASSERT_TRUE(BootHome());
    SetCount("2");
    Ref<UI::CDBoxPanel> panel = Open();
    ASSERT_TRUE(panel);
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.outcome));
        Ads().adOutcome = c.outcome;
        ASSERT_TRUE(TapBox(panel, 0));
        EXPECT_FALSE(panel->DrawBtn(0)->Interactable());
        AdvanceSeconds(c.wait);
        EXPECT_TRUE(panel->DrawBtn(0)->Interactable());
        EXPECT_FALSE(Awarded(panel));
        EXPECT_EQ(Places(panel), (std::vector<bool>{true, true, false, false}));
        EXPECT_EQ(Saved(), "2");
    }
    Ads().adOutcome = engine::AdOutcome::Success;
    ASSERT_TRUE(TapBox(panel, 0));
    AdvanceSeconds(1.2);
    EXPECT_TRUE(Awarded(panel));
    EXPECT_EQ(Saved(), "1");
}

TEST_F(CDBoxPanelTest, TheTutorialsBoxOpensWithoutAVideo) {
    ASSERT_TRUE(BootHome());
    SetCount("2");
    Ref<UI::CDBoxPanel> panel = Open();
    const std::int32_t before = Patch(1004);
    const std::int32_t ads = AdCtrler::VADHandler::lastAdId;
    panel->GuideAward(1004, 80, 0);
    EXPECT_EQ(AdCtrler::VADHandler::lastAdId, ads);
    EXPECT_EQ(Patch(1004), before + 80);
    EXPECT_EQ(UIFunctionRealization::GetSaveChange_Lv("1004"), 1);
    EXPECT_TRUE(Awarded(panel));
    EXPECT_EQ(Places(panel), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(Saved(), "1");
}

TEST_F(CDBoxPanelTest, ABadBoxRuleSwitchesTheBoxesOff) {
    ASSERT_TRUE(BootHome());
    auto json = std::make_shared<AllJson>(*UIFunctionRealization::allJson);
    json->treasureBoxAward.at(0).cardDebrisAmount = {80};
    UIFunctionRealization::allJson = json;
    SetCount("2");
    log.Clear();
    Ref<UI::CDBoxPanel> panel = Open();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "treasure boxes are off: cardDebrisAmount has no element 1"));
    EXPECT_FALSE(panel->DrawBtn(0)->Interactable());
    const std::int32_t ads = AdCtrler::VADHandler::lastAdId;
    panel->OpenBox(0);
    EXPECT_EQ(AdCtrler::VADHandler::lastAdId, ads);
    EXPECT_EQ(Saved(), "2");
}

}  // namespace
}  // namespace Orvane::testing
