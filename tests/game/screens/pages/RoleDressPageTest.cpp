#include "game/screens/pages/RoleDressPage.h"

#include "tests/game/screens/support/HomeScreensFixture.h"
#include "tests/game/support/AnalyticsEvents.h"
#include "game/screens/home/Home.h"
#include "game/screens/home/UIFunctionRealization.h"
#include "game/shell/ads/AdCtrler.h"
#include "game/shell/data/DataMgr.h"
#include "game/shell/data/DataRole.h"
#include "game/shell/data/UINumericalValueControl.h"
#include "game/shell/model/ModelRole.h"
#include "game/shell/model/RoleMgr.h"
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Orvane::testing {
namespace {

using engine::Ref;

class RoleDressPageTest : public HomeScreensFixture {
protected:
    Ref<UI::RoleDressPage> Open() {
        EXPECT_TRUE(TapOn(Ui()->curPage(), "DressBtn"));
        AdvanceSeconds(0.5);  // the slide in
        return Ui()->GetPanel<UI::RoleDressPage>(UIName::RoleDressPage);
    }
    void Close(const Ref<UI::RoleDressPage>& page) {
        ASSERT_TRUE(TapOn(page, "CloseBtn"));
        AdvanceSeconds(0.5);  // the slide out
        ASSERT_FALSE(page->Owner().ActiveInHierarchy());
    }
    engine::AndroidSimulation& Ads() { return engine::Platform::Current().Simulation(); }
    std::string RoleSkin() { return GetEngine().Prefs().GetString("roleSkin_S"); }
    static std::string SkinOf(const char* role) { return Role::Mgr::myModels().at(role)->data->useSkinId().Value(); }
    // The one model on the home scene's stand, "" when there is not exactly one.
    static std::string HomeModel() {
        engine::Transform& stand = *HomeScene::Home::Instance()->roleMeshRoot;
        std::vector<std::string> live;
        for (std::size_t i = 0; i < stand.ChildCount(); ++i)
            if (!stand.Child(i)->Owner().IsDestroyed()) live.push_back(stand.Child(i)->Owner().Name());
        return live.size() == 1 ? live[0] : std::string();
    }
    static std::vector<std::string> Bordered(const Ref<UI::RoleDressPage>& page) {
        std::vector<std::string> on;
        for (const Ref<UI::SkinItem>& item : page->SkinList())
            if (item->Border->ActiveSelf()) on.push_back(item->SkinData->skinId);
        return on;
    }
    static bool Shown(const Ref<UIButton>& b) { return b->Owner().ActiveSelf(); }
    static std::string Preview(const Ref<UI::RoleDressPage>& page) {
        return page->CurrentModel ? page->CurrentModel->Name() : std::string();
    }
};

// Opening lists the roles and the current role's skins with the one in use framed; closing without a tap applies
// nothing.
TEST_F(RoleDressPageTest, OpeningAndClosingWithoutATapAppliesNothing) {
    ASSERT_TRUE(BootHome());
    Ref<UI::RoleDressPage> page = Open();
    ASSERT_TRUE(page);
    Ref<engine::SceneObject> homeModel(HomeScene::Home::Instance()->roleMeshRoot->Child(0)->Owner());
    ASSERT_EQ(page->RoleList().size(), 2u);
    EXPECT_EQ(page->RoleList()[0]->RoleData->id, "E1001");
    EXPECT_TRUE(page->RoleList()[0]->Border->ActiveSelf());
    EXPECT_FALSE(page->RoleList()[1]->Border->ActiveSelf());
    ASSERT_EQ(page->SkinList().size(), 4u);
    EXPECT_EQ(Bordered(page), std::vector<std::string>{"default"});
    EXPECT_EQ(page->SkinList()[0]->SkinState->text, "已拥有");
    EXPECT_EQ(page->SkinList()[1]->SkinState->text, "免费试玩");
    EXPECT_TRUE(GetEngine().Prefs().GetInt("E1001default_B") != 0);
    EXPECT_FALSE(Shown(page->TryBtn));
    EXPECT_FALSE(Shown(page->FightBtn));
    EXPECT_EQ(Preview(page), "default(Clone)");
    EXPECT_FLOAT_EQ(page->CurrentModel->GetTransform().LocalScale().x, 400);
    EXPECT_EQ(page->ModelParent, Ref<engine::SceneObject>(HomeScene::Home::Instance()->roleMeshRoot->Owner()));

    Close(page);
    EXPECT_EQ(RoleSkin(), "E|1001|default");
    EXPECT_EQ(Game()->data().usingRoleId.Value(), "E1001");
    StepFrames(1);
    EXPECT_TRUE(homeModel) << "the home scene's model is left as it was";
    EXPECT_EQ(UINumericalValueControl::useSkin_PATH, "Home/Role/Skin/E1001/default");
}

// A skin the player owns, of another role: chosen with the use button, applied when the page closes, to the saved
// role and skin, the home-screen state and the home scene.
TEST_F(RoleDressPageTest, DressingAnOwnedSkinAppliesItOnClosing) {
    ASSERT_TRUE(BootHome());
    UIFunctionRealization::SaveBoolData("H10011002", true);
    Ref<UI::RoleDressPage> page = Open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(TapOn(page, "H1001"));
    EXPECT_TRUE(page->RoleList()[1]->Border->ActiveSelf());
    EXPECT_FALSE(page->RoleList()[0]->Border->ActiveSelf());
    // The skin in use is not among this role's: the first is selected and offered.
    EXPECT_EQ(page->m_SkinData->skinId, "default");
    EXPECT_TRUE(Shown(page->FightBtn));
    EXPECT_FALSE(Shown(page->TryBtn));

    ASSERT_TRUE(TapOn(page, "1002"));
    EXPECT_EQ(page->SkinList()[2]->SkinState->text, "已拥有");
    EXPECT_EQ(Bordered(page), std::vector<std::string>{"1002"});
    EXPECT_TRUE(Shown(page->FightBtn));
    EXPECT_FALSE(Shown(page->TryBtn));
    StepFrames(1);
    EXPECT_EQ(Preview(page), "1002(Clone)");
    ASSERT_TRUE(TapOn(page, "FightBtn"));
    EXPECT_FALSE(Shown(page->FightBtn));
    EXPECT_EQ(RoleSkin(), "E|1001|default") << "nothing applied while the page is open";

    ASSERT_TRUE(TapOn(page, "CloseBtn"));
    EXPECT_TRUE(page->Owner().ActiveInHierarchy()) << "still sliding";
    EXPECT_EQ(RoleSkin(), "E|1001|default") << "applied when the slide ends";
    AdvanceSeconds(0.5);
    EXPECT_FALSE(page->Owner().ActiveInHierarchy());
    EXPECT_EQ(Game()->data().usingRoleId.Value(), "H1001");
    EXPECT_EQ(SkinOf("H1001"), "1002");
    EXPECT_EQ(RoleSkin(), "H|1001|1002");
    EXPECT_EQ(UINumericalValueControl::atPresentCamp, "H");
    EXPECT_EQ(UINumericalValueControl::atPresentSkin, "1002");
    EXPECT_EQ(UINumericalValueControl::useSkin_PATH, "Prefab/Home/Role/Skin/H1001/1002");
    EXPECT_FALSE(UIFunctionRealization::isSkinSetDefaultBlock);
    StepFrames(1);
    EXPECT_EQ(HomeModel(), "1002(Clone)");

    // Using the skin in use again applies nothing.
    page = Open();
    EXPECT_FALSE(Shown(page->FightBtn));
    EXPECT_EQ(Bordered(page), std::vector<std::string>{"1002"});
    Close(page);
    EXPECT_EQ(RoleSkin(), "H|1001|1002");
}

// A skin not owned, won for the next match by a video: the new role is saved with its own saved skin (a
// configured one), the match skin is the trial one, and the home scene shows the trial skin.
TEST_F(RoleDressPageTest, TryingASkinByVideoLendsItForTheNextMatch) {
    struct Case {
        const char* wornEscaperSkin;  // the skin in use before, of E1001
        const char* savedHunterSkin;  // the hunter's own saved skin
        const char* roleSkin;         // saved after the trial
    };
    const Case cases[] = {
        {"default", "default", "H|1001|default"},
        {"1003", "1001", "H|1001|1001"},     // never the escaper's skin id
        {"1003", "../x", "H|1001|default"},  // a saved id that is no configured skin is not used
    };
    ASSERT_TRUE(BootHome());
    Ads().adOutcome = engine::AdOutcome::Success;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.savedHunterSkin);
        UIFunctionRealization::isSkinSetDefaultBlock = false;
        UIFunctionRealization::SaveBoolData("E10011003", true);
        UIFunctionRealization::Skin_SetRoleId("E1001");
        UIFunctionRealization::Skin_SetSkinId("E1001", c.wornEscaperSkin);
        UIFunctionRealization::PlayerPrefsFunction(UISaveDifferentiateType::roleSkin,
                                                   std::string("E|1001|") + c.wornEscaperSkin);
        Role::Mgr::myModels().at("H1001")->data->useSkinId().Value(c.savedHunterSkin);
        UINumericalValueControl::atPresentCamp = "E";
        StepFrames(1);

        Ref<UI::RoleDressPage> page = Open();
        ASSERT_TRUE(page);
        page->ResetRoleDressPage();
        ASSERT_TRUE(TapOn(page, "H1001"));
        ASSERT_TRUE(TapOn(page, "1002"));
        EXPECT_TRUE(Shown(page->TryBtn));
        EXPECT_FALSE(Shown(page->FightBtn));
        const std::int32_t ads = AdCtrler::VADHandler::lastAdId;
        ASSERT_TRUE(TapOn(page, "TryBtn"));
        EXPECT_EQ(AdCtrler::VADHandler::lastAdId, ads + 1);
        AdvanceSeconds(1.2);  // the video's answer, then the page slides out
        AdvanceSeconds(0.5);
        EXPECT_FALSE(page->Owner().ActiveInHierarchy());

        EXPECT_EQ(Game()->data().usingRoleId.Value(), "H1001");
        EXPECT_EQ(RoleSkin(), c.roleSkin);
        EXPECT_EQ(UINumericalValueControl::standbyAtPresent_skinId, "1002");
        EXPECT_TRUE(UIFunctionRealization::isSkinSetDefaultBlock);
        EXPECT_FALSE(UIFunctionRealization::GetBoolData("H10011002")) << "a trial is not owned";
        EXPECT_FALSE(page->isVideoSkinQualityBlock);
        StepFrames(1);
        EXPECT_EQ(HomeModel(), "1002(Clone)");

        // Reopened, the remembered skin is framed and previewed.
        page = Open();
        EXPECT_EQ(page->m_CurRoleData->id, "H1001");
        EXPECT_EQ(Bordered(page), std::vector<std::string>{"1002"});
        StepFrames(1);
        EXPECT_EQ(Preview(page), "1002(Clone)");
        Ui()->HidePanel(UIName::RoleDressPage);
        StepFrames(1);
    }
    const std::vector<std::string> events = Events(temp.Path() / "analytics.jsonl");
    EXPECT_EQ(std::count(events.begin(), events.end(), "rwVideoAd call=TrySkinDress-H1001-1002"), std::ssize(cases));
}

// A failed or unanswered video leaves the page open and the choice as it was.
TEST_F(RoleDressPageTest, AFailedVideoChangesNothing) {
    struct Case {
        engine::AdOutcome outcome;
        double wait;
    };
    const Case cases[] = {{engine::AdOutcome::LoadFailure, 1.5}, {engine::AdOutcome::NoAnswer, 46}};
    ASSERT_TRUE(BootHome());
    Ref<UI::RoleDressPage> page = Open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(TapOn(page, "1001"));
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.outcome));
        Ads().adOutcome = c.outcome;
        ASSERT_TRUE(TapOn(page, "TryBtn"));
        AdvanceSeconds(c.wait);
        EXPECT_TRUE(page->Owner().ActiveInHierarchy());
        EXPECT_FALSE(page->isVideoSkinQualityBlock);
        EXPECT_EQ(page->atPresent_path, page->recordDataPath);
    }
    Close(page);
    EXPECT_EQ(RoleSkin(), "E|1001|default");
    EXPECT_FALSE(UIFunctionRealization::isSkinSetDefaultBlock);
}

// Every opening turns the preview by the same angle per drag step: one subscription at a time.
TEST_F(RoleDressPageTest, DraggingTurnsThePreviewTheSameOnEveryOpening) {
    ASSERT_TRUE(BootHome());
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        Ref<UI::RoleDressPage> page = Open();
        ASSERT_TRUE(page);
        engine::Transform& preview = page->m_RawImage->GetTransform();
        EXPECT_NEAR(std::remainder(preview.LocalEulerAngles().y - 180, 360.0f), 0, 1e-3);
        page->DragInput->listener().OnInputMove(engine::Vector2(12, 3));
        EXPECT_NEAR(std::remainder(preview.LocalEulerAngles().y - 168, 360.0f), 0, 1e-3);
        Close(page);
        EXPECT_FALSE(page->DragInput->Enabled());
    }
}

}  // namespace
}  // namespace Orvane::testing
