/*
 * Opens the role info page from the booted home screen, steps one frame, then checks that a tap on
 * its back button makes the home page current.
 */
#include "game/screens/pages/RoleInfoPage.h"

#include "tests/game/screens/support/HomeScreensFixture.h"

#include <gtest/gtest.h>

namespace Orvane::testing {
namespace {

class RoleInfoPageTest : public HomeScreensFixture {};

TEST_F(RoleInfoPageTest, TheBackButtonLeadsToTheHomePage) {
    ASSERT_TRUE(BootHome());
    engine::Ref<UIBase> page = Ui()->NavigateTo(UIName::RoleInfoPage);
    ASSERT_TRUE(page);
    StepFrames(1);
    EXPECT_EQ(CurrentPage(), "RoleInfoPage");
    ASSERT_TRUE(TapOn(page, "BackBtn"));
    EXPECT_EQ(CurrentPage(), "HomePage");
}

}  // namespace
}  // namespace Orvane::testing
