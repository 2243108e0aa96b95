#include "game/screens/pages/HomePage.h"

#include "tests/game/support/GameFixture.h"
#include "game/screens/pages/LoadPage.h"
#include "framework/core/storage/LocalStorage.h"
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

namespace Orvane::testing {
namespace {

using engine::Ref;

class HomePageTest : public GameFixture {};

TEST_F(HomePageTest, TheNextDayButtonStaysHiddenOnceTheRewardIsClaimed) {
    ASSERT_TRUE(Boot());
    Ref<UI::HomePage> home = Ui()->GetPage<UI::HomePage>(UIName::HomePage);
    ASSERT_TRUE(home);
    EXPECT_TRUE(home->NextDayBtn->Owner().ActiveSelf());

    LocalStorageBool("GetSkin").Value(true);
    for (int show = 0; show < 2; ++show) {
        Ui()->NavigateTo(UIName::EmptyPage);
        Ui()->NavigateTo(UIName::HomePage);
        EXPECT_FALSE(home->NextDayBtn->Owner().ActiveSelf()) << "show " << show;
    }
}

TEST_F(HomePageTest, EveryButtonIsBoundWithTheDefaultStyle) {
    ASSERT_TRUE(Boot());
    Ref<UI::HomePage> home = Ui()->GetPage<UI::HomePage>(UIName::HomePage);
    for (const Ref<UIButton>& button :
         {home->selectCharacterBtn, home->startGameBtn, Ref<UIButton>(home->roleBtn), Ref<UIButton>(home->dressBtn),
          Ref<UIButton>(home->cardSetBtn), Ref<UIButton>(home->cardDrawBtn), Ref<UIButton>(home->cdBoxBtn),
          Ref<UIButton>(home->NextDayBtn)}) {
        ASSERT_TRUE(button);
        SCOPED_TRACE(button->Owner().Name());
        EXPECT_TRUE(button->HasCallback());
        EXPECT_EQ(button->style(), GameMgr::kDefaultBtnStyle);
        // A panel that the game does not have yet is not shown, and nothing breaks.
        button->EnumTouch();
    }
    EXPECT_EQ(CurrentPage(), "HomePage");
}

TEST_F(HomePageTest, TheLoadingPageShownWithoutDataWaitsForProgress) {
    ASSERT_TRUE(Boot());
    Ref<UI::LoadPage> load = engine::RefCast<UI::LoadPage>(Ui()->NavigateTo(UIName::LoadPage));
    ASSERT_TRUE(load);
    EXPECT_FLOAT_EQ(load->pcsSld->Value(), 0);
    AdvanceSeconds(1);
    EXPECT_FLOAT_EQ(load->pcsSld->Value(), 0);
    load->SetProgress(0.4f);
    EXPECT_FLOAT_EQ(load->pcsSld->Value(), 0.4f);
}

}  // namespace
}  // namespace Orvane::testing
