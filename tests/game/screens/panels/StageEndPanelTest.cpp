#include "game/screens/panels/StageEndPanel.h"

#include "tests/game/screens/support/HomeScreensFixture.h"
#include "tests/game/support/AnalyticsEvents.h"
#include "game/screens/home/UIInteractionCall.h"
#include "game/screens/pages/RoleDressPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace Orvane::testing {
namespace {

using engine::Ref;

class StageEndPanelTest : public HomeScreensFixture {
protected:
    Ref<UI::StageEndPanel> Show() {
        Ref<UI::StageEndPanel> panel = engine::RefCast<UI::StageEndPanel>(Ui()->ShowPanel(UIName::StageEndPanel));
        StepFrames(1);
        return panel;
    }
    // Whether each shown box place is full, in sibling order.
    static std::vector<bool> Places(const Ref<UI::StageEndPanel>& panel) {
        std::vector<bool> full;
        engine::Transform& row = *panel->boxPfb->Parent();
        for (std::size_t i = 0; i < row.ChildCount(); ++i) {
            engine::Transform& place = *row.Child(i);
            if (!place.Owner().ActiveSelf()) continue;
            const bool isFull = place.Find("FullImg")->Owner().ActiveSelf();
            EXPECT_NE(isFull, place.Find("EmptyImg")->Owner().ActiveSelf());
            full.push_back(isFull);
        }
        return full;
    }
    std::string Saved() { return GetEngine().Prefs().GetString("treasureBoxCounts_S"); }
};

// Each match end adds one box while fewer than four are held.
TEST_F(StageEndPanelTest, ShowingItAddsATreasureBoxUpToFour) {
    struct Case {
        std::optional<std::string> saved;
        std::vector<bool> places;
        const char* after;
    };
    const Case cases[] = {
        {std::nullopt, {true, false, false, false}, "1"},
        {"", {true, false, false, false}, "1"},
        {"2", {true, true, true, false}, "3"},
        {"3", {true, true, true, true}, "4"},
        {"4", {true, true, true, true}, "4"},
    };
    ASSERT_TRUE(BootHome());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved ? "[" + *c.saved + "]" : "(nothing)");
        GetEngine().Prefs().DeleteKey("treasureBoxCounts_S");
        if (c.saved) GetEngine().Prefs().SetString("treasureBoxCounts_S", *c.saved);
        Ref<UI::StageEndPanel> panel = Show();
        ASSERT_TRUE(panel);
        EXPECT_EQ(Places(panel), c.places);
        EXPECT_EQ(Saved(), c.after);
        Ui()->HidePanel(UIName::StageEndPanel);
    }
}

TEST_F(StageEndPanelTest, TwoBoxesInARowAndADamagedCount) {
    ASSERT_TRUE(BootHome());
    Ref<UI::StageEndPanel> panel = Show();
    panel->AddBox();
    EXPECT_EQ(Places(panel), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(Saved(), "2");
    EXPECT_FALSE(panel->adBtn->Owner().ActiveSelf());

    // A saved text that is no count reads 0, with an error; the box of this match is then the first.
    for (const char* damaged : {"abc", "-1", "9", "2x"}) {
        SCOPED_TRACE(damaged);
        log.Clear();
        GetEngine().Prefs().SetString("treasureBoxCounts_S", damaged);
        EXPECT_EQ(UIInteractionCall::GetBoxCount(), 0);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
        panel->AddBox();
        EXPECT_EQ(Saved(), "1");
    }
    EXPECT_FLOAT_EQ(panel->maskAlpha(), 0.75f);
}

// The return button, tapped by the name the tap report reads, leads back to the home scene and its page.
TEST_F(StageEndPanelTest, TheReturnButtonGoesHome) {
    ASSERT_TRUE(BootHome());
    // The dressing page remembers a trial skin for the match; going home forgets it.
    auto dress = engine::RefCast<UI::RoleDressPage>(Ui()->ShowPanel(UIName::RoleDressPage));
    ASSERT_TRUE(dress);
    dress->atPresent_skin = "1002";
    Ui()->HidePanel(UIName::RoleDressPage);
    UINumericalValueControl::standbyAtPresent_skinId = "1001";  // the skin chosen for the match
    Game()->GotoStage();
    ASSERT_TRUE(RunUntil([this] { return ActiveScene() == "Stage_001" && CurrentPage() == "EmptyPage"; }));
    Ref<UI::StageEndPanel> panel = Show();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(TapOn(panel, "ReturnBtn"));
    EXPECT_EQ(panel->returnBtn->TapRecord().uiOwner->Name(), "StageEndPanel(Clone)");
    EXPECT_TRUE(RunUntil([this] { return ActiveScene() == "Home" && CurrentPage() == "HomePage"; }));
    EXPECT_EQ(Saved(), "1");
    ASSERT_TRUE(dress);
    EXPECT_EQ(dress->atPresent_skin, "");
    const std::vector<std::string> events = Events(temp.Path() / "analytics.jsonl");
    EXPECT_NE(std::find(events.begin(), events.end(), "button stageEnd=返回大厅"), events.end());
}

}  // namespace
}  // namespace Orvane::testing
