#include "game/screens/panels/StageVideoGuidePanel.h"

#include "tests/game/screens/support/HomeScreensFixture.h"
#include "tests/game/support/AnalyticsEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::testing {
namespace {

using engine::Ref;

class StageVideoGuidePanelTest : public HomeScreensFixture {
protected:
    // Opened as the stage opens it on a first match: its action counts the times it ran.
    Ref<UI::StageVideoGuidePanel> OpenForStage() {
        return Open(engine::Box(UI::StageVideoGuidePanel::VO{[this] { ++ended; }}));
    }
    Ref<UI::StageVideoGuidePanel> Open(engine::Box data = {}) {
        auto panel = engine::RefCast<UI::StageVideoGuidePanel>(Ui()->ShowPanel(UIName::StageVideoGuidePanel, data));
        StepFrames(1);
        return panel;
    }
    // A tap on a button that closes the panel: the panel is gone after the frame, so the hit is read at once.
    bool TapClosing(const Ref<UI::StageVideoGuidePanel>& panel, std::string_view name) {
        Ref<engine::SceneObject> target = FindNamed(panel->GetTransform(), name);
        if (!target) return false;
        const std::string path = Util::GetFullPath(target);
        Ref<engine::SceneObject> hit = engine::EventSystem::Current()->TapObject(path);
        const bool onTarget = hit && (hit == target || hit->GetTransform().IsChildOf(target->GetTransform()));
        StepFrames(1);
        return onTarget;
    }
    bool Reported(const std::string& label) {
        const std::vector<std::string> events = Events(temp.Path() / "analytics.jsonl");
        return std::any_of(events.begin(), events.end(),
                           [&](const std::string& e) { return e.find(label) != std::string::npos; });
    }

    int ended = 0;
};

TEST_F(StageVideoGuidePanelTest, TheClipPlaysOnOpeningAndReplayStartsItAgain) {
    ASSERT_TRUE(BootHome());
    Ref<UI::StageVideoGuidePanel> panel = OpenForStage();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->mpc);
    EXPECT_EQ(panel->mpc->videoPath, "GuideVideo/StageGuide.mp4");
    EXPECT_TRUE(panel->mpc->IsLoaded());
    EXPECT_TRUE(panel->mpc->IsPlaying());
    EXPECT_FLOAT_EQ(panel->maskAlpha(), 0.75f);
    AdvanceSeconds(1.5);
    EXPECT_GT(panel->mpc->Time(), 1.2);

    ASSERT_TRUE(TapOn(panel, "ReplayBtn"));
    EXPECT_TRUE(panel->mpc->IsPlaying());
    EXPECT_LT(panel->mpc->Time(), 0.1);
    EXPECT_TRUE(panel->Owner().ActiveInHierarchy());
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(Reported("重播"));
}

// The end of the clip leaves the panel open and the match waiting; a replay after the end plays it again.
TEST_F(StageVideoGuidePanelTest, TheEndOfTheClipDoesNotCloseIt) {
    ASSERT_TRUE(BootHome());
    Ref<UI::StageVideoGuidePanel> panel = OpenForStage();
    ASSERT_TRUE(panel);
    const double length = panel->mpc->Length();
    ASSERT_GT(length, 0);
    AdvanceSeconds(length + 1);
    EXPECT_FALSE(panel->mpc->IsPlaying());
    EXPECT_TRUE(panel->Owner().ActiveInHierarchy());
    EXPECT_EQ(Ui()->GetPanel(UIName::StageVideoGuidePanel), Ref<UIBase>(panel));
    EXPECT_EQ(ended, 0);

    ASSERT_TRUE(TapOn(panel, "ReplayBtn"));
    EXPECT_TRUE(panel->mpc->IsPlaying());
    EXPECT_EQ(ended, 0);
}

// Skip and close each end the showing: the panel goes, and the stage's action runs exactly once.
TEST_F(StageVideoGuidePanelTest, SkipOrCloseRunsTheStagesActionOnce) {
    struct Case {
        const char* button;
        const char* reported;
    };
    const Case cases[] = {{"SkipBtn", "跳过"}, {"CloseBtn", "关闭"}};
    ASSERT_TRUE(BootHome());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ended = 0;
        Ref<UI::StageVideoGuidePanel> panel = OpenForStage();
        ASSERT_TRUE(panel);
        ASSERT_TRUE(TapClosing(panel, c.button));
        StepFrames(2);
        EXPECT_EQ(ended, 1);
        EXPECT_FALSE(panel) << "destroyed on hide";
        EXPECT_FALSE(Ui()->GetPanel(UIName::StageVideoGuidePanel));
        Ui()->HidePanel(UIName::StageVideoGuidePanel);  // a later hide finds nothing to end
        StepFrames(2);
        EXPECT_EQ(ended, 1);
        EXPECT_TRUE(Reported(c.reported));
    }
}

// Opened from the HUD's help button (no show data), or with data of another kind: closing runs nothing.
TEST_F(StageVideoGuidePanelTest, OpenedWithoutItsDataClosingRunsNothing) {
    ASSERT_TRUE(BootHome());
    const engine::Box shows[] = {engine::Box(), engine::Box(std::string("help")),
                                 engine::Box(UI::StageVideoGuidePanel::VO{})};
    for (const engine::Box& data : shows) {
        SCOPED_TRACE(data.TypeName());
        log.Clear();
        Ref<UI::StageVideoGuidePanel> panel = Open(data);
        ASSERT_TRUE(panel);
        EXPECT_FALSE(panel->vo() && panel->vo()->onEnd);
        EXPECT_TRUE(panel->mpc->IsPlaying());
        ASSERT_TRUE(TapClosing(panel, "SkipBtn"));
        StepFrames(2);
        EXPECT_FALSE(panel);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    }
    EXPECT_EQ(ended, 0);
}

}  // namespace
}  // namespace Orvane::testing
