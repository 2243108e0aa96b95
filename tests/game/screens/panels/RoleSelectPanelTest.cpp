#include "game/screens/panels/RoleSelectPanel.h"

#include "tests/game/screens/support/HomeScreensFixture.h"
#include "game/screens/home/Home.h"
#include "game/screens/home/UIFunctionRealization.h"
#include "game/screens/pages/HomePage.h"
#include "game/shell/data/DataMgr.h"
#include "game/shell/data/DataRole.h"
#include "game/shell/data/UINumericalValueControl.h"
#include "game/shell/model/ModelRole.h"
#include "game/shell/model/RoleMgr.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace Orvane::testing {
namespace {

using engine::Ref;

class RoleSelectPanelTest : public HomeScreensFixture {
protected:
    Ref<UI::RoleSelectPanel> Open() {
        Ref<UI::HomePage> home = Ui()->GetPage<UI::HomePage>(UIName::HomePage);
        EXPECT_TRUE(TapOn(home, "SelectBtn"));
        AdvanceSeconds(0.5);  // the slide in
        return Ui()->GetPanel<UI::RoleSelectPanel>(UIName::RoleSelectPanel);
    }
};

// A tap on a side's card sets the side: its role 1001 in the default skin, saved, shown on the home scene.
TEST_F(RoleSelectPanelTest, ACardSetsTheSide) {
    struct Case {
        const char* card;
        const char* camp;
    };
    const Case cases[] = {{"HunterCard", "H"}, {"EscaperCard", "E"}, {"HunterCard", "H"}};
    ASSERT_TRUE(BootHome());
    // A skin chosen before for the hunter is replaced by the default.
    Role::Mgr::myModels().at("H1001")->data->useSkinId().Value("1002");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        Ref<UI::RoleSelectPanel> panel = Open();
        ASSERT_TRUE(panel);
        ASSERT_TRUE(panel->Owner().ActiveInHierarchy());
        ASSERT_TRUE(TapOn(panel, c.card));

        const std::string roleId = std::string(c.camp) + "1001";
        EXPECT_EQ(Game()->data().usingRoleId.Value(), roleId);
        EXPECT_EQ(Role::Mgr::myModels().at(roleId)->data->useSkinId().Value(), "default");
        EXPECT_EQ(GetEngine().Prefs().GetString("roleSkin_S"), std::string(c.camp) + "|1001|default");
        EXPECT_EQ(UINumericalValueControl::atPresentCamp, c.camp);
        EXPECT_EQ(UINumericalValueControl::atPresentRole, "1001");
        EXPECT_EQ(UINumericalValueControl::atPresentSkin, "default");
        // The skin try-play panel that follows takes the model path of the saved skin.
        EXPECT_EQ(UINumericalValueControl::useSkin_PATH, "Prefab/Home/Role/Skin/" + roleId + "/default");
        EXPECT_EQ(HomeScene::Home::Instance()->roleModel->config->id, roleId);
        // Hidden at once (no slide), the skin try-play panel in its place.
        EXPECT_FALSE(panel->Owner().ActiveInHierarchy());
        EXPECT_EQ(Ui()->GetActivePanelCount(false), 1);
        Ref<UIBase> next = Ui()->GetPanel(UIName::SkinTryPlayPanel);
        ASSERT_TRUE(next);
        EXPECT_TRUE(next->Owner().ActiveInHierarchy());
        Ui()->HidePanel(UIName::SkinTryPlayPanel);
    }
}

// The close button slides the panel out before it hides; the mask behind it does not hide it.
TEST_F(RoleSelectPanelTest, TheCloseButtonSlidesThePanelOut) {
    ASSERT_TRUE(BootHome());
    Ref<UI::RoleSelectPanel> panel = Open();
    ASSERT_TRUE(panel);
    auto slid = engine::RefCast<engine::RectTransform>(Ref<engine::Transform>(panel->panelAni->GetTransform()));
    const engine::Vector2 rest = slid->AnchoredPosition();
    engine::EventSystem::Current()->Tap(engine::Vector2{5, 5});  // a corner: only the mask lies there
    StepFrames(1);
    EXPECT_TRUE(panel->Owner().ActiveInHierarchy());

    ASSERT_TRUE(TapOn(panel, "CloseBtn"));
    EXPECT_TRUE(panel->Owner().ActiveInHierarchy()) << "still sliding";
    EXPECT_TRUE(UIFunctionRealization::isPanelCloseAnimatorBlock);
    AdvanceSeconds(0.5);
    EXPECT_FALSE(panel->Owner().ActiveInHierarchy());
    EXPECT_FALSE(UIFunctionRealization::isPanelCloseAnimatorBlock);
    EXPECT_EQ(slid->AnchoredPosition(), rest);
}

}  // namespace
}  // namespace Orvane::testing
