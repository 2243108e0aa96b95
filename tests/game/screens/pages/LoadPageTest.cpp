/*
 * Checks that hiding the page stops its fill for good and that a new showing starts afresh, by
 * holding on to the page across the navigation and reading its bar while it is hidden.
 */
#include "game/screens/pages/LoadPage.h"

#include "tests/game/support/GameFixture.h"
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

namespace Orvane::testing {
namespace {

using engine::Ref;

class LoadPageTest : public GameFixture {};

TEST_F(LoadPageTest, HiddenMidFillTheBarStopsAndNeverCallsBack) {
    ASSERT_TRUE(Boot());
    int filled = 0;
    Ref<UI::LoadPage> load = engine::RefCast<UI::LoadPage>(
        Ui()->NavigateTo(UIName::LoadPage, engine::Box(UI::LoadPage::OnFilled([&] { ++filled; }))));
    ASSERT_TRUE(load);
    AdvanceSeconds(UI::LoadPage::kFillSeconds / 2);
    const float midway = load->pcsSld->Value();
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 1.0f);

    Ui()->NavigateTo(UIName::EmptyPage);
    // Twice the fill time is more than the remaining half needs, so a fill still running would
    // have reached 1 and raised filled by now.
    AdvanceSeconds(UI::LoadPage::kFillSeconds * 2);
    EXPECT_EQ(filled, 0) << "the flow moved on";
    EXPECT_FLOAT_EQ(load->pcsSld->Value(), midway) << "the fill stopped where it was";

    // Shown again with a callback, it fills from 0 and calls back once.
    Ui()->NavigateTo(UIName::LoadPage, engine::Box(UI::LoadPage::OnFilled([&] { ++filled; })));
    EXPECT_FLOAT_EQ(load->pcsSld->Value(), 0);
    AdvanceSeconds(UI::LoadPage::kFillSeconds * 2);
    EXPECT_EQ(filled, 1);
    EXPECT_FLOAT_EQ(load->pcsSld->Value(), 1);
}

}  // namespace
}  // namespace Orvane::testing
