#include "game/screens/home/Home.h"

#include "tests/game/support/GameFixture.h"
#include "game/screens/home/UIFunctionRealization.h"
#include "game/shell/data/DataMgr.h"
#include "game/shell/data/DataRole.h"
#include "game/shell/data/UINumericalValueControl.h"
#include "game/shell/model/ModelRole.h"
#include "game/shell/model/RoleMgr.h"
#include "framework/app/input/InputBase.h"
#include "framework/core/storage/LocalStorage.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Orvane::testing {
namespace {

using engine::Ref;

class HomeTest : public GameFixture {
protected:
    Ref<HomeScene::Home> HomeScene() { return HomeScene::Home::Instance(); }
    // The name of the one model under the role root, "" when there is none.
    std::string ShownModel() {
        Ref<engine::Transform> root = HomeScene()->roleMeshRoot;
        return root->ChildCount() == 1 ? root->Child(0)->Owner().Name() : std::string();
    }
    float Yaw() { return HomeScene()->roleMeshRoot->LocalEulerAngles().y; }
};

TEST_F(HomeTest, ShowsTheSavedRoleInItsSkinAndFollowsBothChoices) {
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(HomeScene());
    // The stand the dressing page and the next-day panel both put models on: "MeshRoot" under "RoleRoot".
    Ref<engine::SceneObject> stand = engine::SceneObject::Find("RoleRoot");
    ASSERT_TRUE(stand);
    EXPECT_EQ(stand->GetTransform().Find("MeshRoot"), HomeScene()->roleMeshRoot);
    EXPECT_EQ(ShownModel(), "default(Clone)");
    EXPECT_EQ(HomeScene()->roleModel->config->id, "E1001");

    // A skin change of the shown role swaps the model (the old one goes at the end of the frame).
    Role::Mgr::myModels().at("E1001")->data->useSkinId().Value("1002");
    StepFrames(1);
    EXPECT_EQ(ShownModel(), "1002(Clone)");

    // A drag turns the model about its up axis; a new role shows unturned.
    Game()->input()->listener().OnInputMove(engine::Vector2(20, 7));
    EXPECT_NEAR(std::remainder(Yaw() - (-20 * HomeScene()->rotScale), 360.0f), 0, 1e-3);
    Game()->data().usingRoleId.Value("H1001");
    StepFrames(1);
    EXPECT_EQ(HomeScene()->roleModel->config->id, "H1001");
    EXPECT_EQ(ShownModel(), "default(Clone)");
    EXPECT_NEAR(std::remainder(Yaw(), 360.0f), 0, 1e-3);

    // The previous role is no longer followed.
    Role::Mgr::myModels().at("E1001")->data->useSkinId().Value("1003");
    StepFrames(1);
    EXPECT_EQ(ShownModel(), "default(Clone)");
}

TEST_F(HomeTest, TheHomeSceneTakesTheDragInputWhileItIsLoaded) {
    ASSERT_TRUE(Boot());
    Ref<InputModule::InputBase> input = Game()->input();
    EXPECT_TRUE(input->Owner().ActiveSelf());
    UINumericalValueControl::standbyAtPresent_skinId = "1001";  // the skin chosen for the match
    Game()->GotoStage();
    ASSERT_TRUE(RunUntil([this] { return CurrentPage() == "EmptyPage"; }, 2));
    EXPECT_FALSE(HomeScene());
    EXPECT_FALSE(input->Owner().ActiveSelf());
    // A drag reaching the input now has no listener left to turn anything.
    input->listener().OnInputMove(engine::Vector2(50, 0));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    Game()->GotoHome();
    ASSERT_TRUE(RunUntil([this] { return CurrentPage() == "HomePage"; }, 2));
    EXPECT_TRUE(input->Owner().ActiveSelf());
}

TEST_F(HomeTest, TheCampIsTheFirstPartOfTheSavedChoiceOrTheEscaperSide) {
    struct Case {
        const char* saved;
        const char* camp;
    };
    for (const Case& c : {Case{"", "E"}, Case{"H|1001|1002", "H"}, Case{"E|1001|default", "E"}}) {
        SCOPED_TRACE(c.saved);
        UINumericalValueControl::Reset();
        if (*c.saved) LocalStorageString("roleSkin").Value(c.saved);
        Ref<engine::SceneObject> go = engine::SceneObject::Create("Home");
        go->AddComponent<HomeScene::Home>();
        StepFrames(1);
        EXPECT_EQ(UINumericalValueControl::atPresentCamp, c.camp);
        engine::Destroy(go);
        StepFrames(1);
    }
}

// A saved skin builds a resource path only when the role's configuration has it; any other shows the default.
TEST_F(HomeTest, ASavedSkinThatTheRoleDoesNotHaveShowsTheDefault) {
    ASSERT_TRUE(Boot());
    log.Clear();
    for (const char* saved : {"../../Config/config", "9999", ""}) {
        SCOPED_TRACE(saved);
        Role::Mgr::myModels().at("E1001")->data->useSkinId().Value(saved);
        StepFrames(1);
        EXPECT_EQ(ShownModel(), "default(Clone)");
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
}

// The home start reads the home configuration and takes the camp from the saved choice.
TEST_F(HomeTest, TheHomeStartReadsTheConfigurationAndTheSavedCamp) {
    GetEngine().Prefs().SetString("roleSkin_S", "H|1001|1001");
    ASSERT_TRUE(Boot());
    EXPECT_EQ(UINumericalValueControl::atPresentCamp, "H");
    ASSERT_TRUE(UIFunctionRealization::allJson);
    EXPECT_EQ(UIFunctionRealization::allJson->cardBagAward.size(), 3u);
}

}  // namespace
}  // namespace Orvane::testing
