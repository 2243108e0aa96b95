/*
 * Boots the home screens and drives the tutorial's overlay by hand: it is shown through the UI
 * manager, pointed at a button with and without text, then tapped through its mask before and
 * after an action is armed. The steps share one panel and build on each other, so the checks
 * depend on their order. A separate test runs the overlay's generator script in check mode and
 * needs no boot.
 */
#include "game/screens/tutorial/GuidePanel.h"

#include "tests/game/screens/support/HomeScreensFixture.h"
#include "game/shell/common/UIName.h"
#include "engine/res/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace Orvane::testing {
namespace {

using engine::Ref;

class GuidePanelTest : public HomeScreensFixture {};

// The overlay from its template: the hand, the text line on the mask, and a one-click mask that closes it once.
TEST_F(GuidePanelTest, TheOverlayPointsAndItsOneClickMaskClosesItOnce) {
    ASSERT_TRUE(BootHome());
    Ref<UI::GuidePanel> panel = engine::RefCast<UI::GuidePanel>(Ui()->ShowPanel(UIName::GuidePanel));
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->finger && panel->infoTxt && panel->Mask());
    EXPECT_TRUE(panel->infoTxt->GetTransform().IsChildOf(panel->Mask()->GetTransform()));
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty())
        << ::testing::PrintToString(log.Texts(engine::LogLevel::Error));

    Ref<engine::Transform> target = Ui()->curPage()->GetTransform().Find("StartBtn");
    panel->PointAt(*target, "点击");
    StepFrames(1);
    EXPECT_EQ(panel->infoTxt->text, "点击");
    EXPECT_TRUE(panel->infoTxt->GetTransform().Parent()->Owner().ActiveSelf());
    EXPECT_EQ(panel->Mask()->color.a, 0.5f);
    // Empty text switches off the text's parent object, the bar behind it, so both checks read the
    // parent's own active flag.
    panel->PointAt(*target, "");
    EXPECT_FALSE(panel->infoTxt->GetTransform().Parent()->Owner().ActiveSelf()) << "no empty text line";

    int ran = 0;
    Ref<UIButton> mask = panel->Mask()->Owner().GetComponent<UIButton>();
    ASSERT_TRUE(mask);
    mask->EnumTouch();
    EXPECT_TRUE(panel->Owner().ActiveSelf()) << "an unarmed mask takes taps and does nothing";
    panel->AddOneClickMask([&] { ++ran; });
    // Arming takes the mask from 0.5 to fully transparent. Both values are exact in a float, so
    // comparing them directly is sound.
    EXPECT_EQ(panel->Mask()->color.a, 0.0f);
    mask->EnumTouch();
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(panel->Owner().ActiveSelf());
    // The first tap hid the panel. It is shown again so that an action still armed would run here
    // and raise the count to 2.
    panel->Owner().SetActive(true);
    mask->EnumTouch();
    EXPECT_EQ(ran, 1) << "the action runs once";
}

TEST(GuidePanelSourceTest, TheStoredFilesAreWhatTheToolWrites) {
    if (std::system("command -v python3 > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3 to run the tool with";
    const std::filesystem::path tool = engine::Resources::DefaultRoot().parent_path() / "tools" / "make-guide-panel";
    ASSERT_TRUE(std::filesystem::is_regular_file(tool)) << tool;
    // The single quotes keep a path with spaces as one shell argument.
    const std::string command = "python3 '" + tool.string() + "' --check";
    EXPECT_EQ(std::system(command.c_str()), 0) << "run tools/make-guide-panel: the stored overlay differs from it";
}

}  // namespace
}  // namespace Orvane::testing
