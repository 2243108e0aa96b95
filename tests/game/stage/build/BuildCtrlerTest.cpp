#include "game/stage/build/BuildCtrler.h"

#include "tests/game/shell/support/ShellFixture.h"
#include "tests/game/stage/support/ControlsFixture.h"
#include "game/screens/RegisterGameTypes.h"
#include "game/stage/build/InitCtrler.h"
#include "game/stage/card/ItemCardBase.h"
#include "game/stage/hud/Main.h"
#include "game/stage/mono/Weapon.h"
#include "game/stage/role/input/NavInputCtrler.h"
#include "game/stage/role/input/UIInputCtrler.h"
#include "game/stage/stage/Stage.h"
#include "game/shell/common/GameStartConfig.h"
#include "game/shell/config/CfgMgr.h"
#include "game/shell/config/ConfigItemCard.h"
#include "game/shell/data/DataItemCard.h"
#include "game/shell/model/ItemCardMgr.h"
#include "framework/app/widgets/FollowCamera.h"
#include "framework/core/res/ResMgr.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/render/Camera.h"
#include "engine/res/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Orvane::PlayStage::testing {
namespace {

using Orvane::testing::TempDir;

constexpr Vector3 kHunterPoint{0, 0.05f, 8};
constexpr Vector3 kEscaperPoint{0, 0.05f, -15};

class BuildCtrlerTest : public ControlsFixture {
protected:
    BuildCtrlerTest() {
        engine::Resources::Root(engine::Resources::DefaultRoot());
        RegisterGameTypes(engine::ClassRegistry::Global());
        Orvane::ItemCard::Mgr::Reset();
        CfgMgr().LoadAndInitSelf();
        ItemCard::Base::InstallTypes(engine::ClassRegistry::Global());
        Floor();
    }
    ~BuildCtrlerTest() override {
        StageEntry::Teardown();
        Orvane::ItemCard::Mgr::Reset();
        engine::Resources::Root(engine::Resources::DefaultRoot());
    }

    // A play scene's stage: the camera rig at the root or, as the editor lays it out, nested in another object;
    // the two start points of the level; the HUD with its touch controls.
    Ref<Stage> MakeStage(bool nestedRig = false) {
        Ref<engine::Transform> parent;
        if (nestedRig) parent = Ref<engine::Transform>(engine::SceneObject::Create("Editor")->GetTransform());
        Ref<engine::SceneObject> rig = engine::SceneObject::Create("CameraRig", parent);
        Ref<engine::SceneObject> fcObject =
            engine::SceneObject::Create("FollowCamera", Ref<engine::Transform>(rig->GetTransform()));
        Ref<FollowCamera> fc = fcObject->AddComponent<FollowCamera>();
        fc->innerCamera = engine::SceneObject::Create("InnerCamera", Ref<engine::Transform>(fcObject->GetTransform()))
                              ->AddComponent<engine::Camera>();
        Ref<engine::SceneObject> stageObject = engine::SceneObject::Create("Stage");
        stageObject->SetActive(false);
        Ref<Stage> stage = stageObject->AddComponent<Stage>();
        stage->skipAnime = true;
        stage->fCamera = fc;
        Ref<engine::SceneObject> hp = engine::SceneObject::Create("HunterPoint");
        hp->GetTransform().Position(kHunterPoint);
        Ref<engine::SceneObject> ep = engine::SceneObject::Create("EscaperPoint");
        ep->GetTransform().Position(kEscaperPoint);
        stage->hunterPoint = Ref<engine::Transform>(hp->GetTransform());
        stage->escaperPoint = Ref<engine::Transform>(ep->GetTransform());
        stage->ui = engine::SceneObject::Create("UI-Stage")->AddComponent<UI::Main>();
        stage->ui->inputCollect = MakeControls();
        stageObject->SetActive(true);
        return stage;
    }

    // Removes what a match made, keeping the floor and the HUD's canvas.
    static void ClearMatch() {
        for (const Ref<engine::SceneObject>& root : engine::Engine::Current().Scenes().ActiveScene().RootObjects())
            if (root->Name() != "Floor" && root->Name() != "HUD" && root->Name() != "EventSystem")
                engine::Destroy(root);
    }

    static BuildCtrler::Config Choose(const std::string& roleId, const std::string& skin,
                                      const std::vector<std::string>& cards = {"1001", "1003"}) {
        auto gs = std::make_shared<GameStartConfig>();
        gs->roleConfig = Config::Role::Base::Dict().at(roleId);
        gs->roleData = Data::Role::Base::CreateSimple(0, skin);
        for (const std::string& id : cards) {
            gs->cardConfigs.push_back(Config::ItemCard::Base::Dict().at(id));
            gs->cardDatas.push_back(Data::ItemCard::Base::CreateSimple(1, "1001"));
        }
        engine::Rng rng(11);
        return InitCtrler::Init(gs, rng);
    }

    // The roles at the scene's root, in scene order (the order they were made in).
    static std::vector<Ref<RoleBase>> RootRoles() {
        std::vector<Ref<RoleBase>> roles;
        for (const Ref<engine::SceneObject>& root : engine::Engine::Current().Scenes().ActiveScene().RootObjects())
            if (Ref<RoleBase> role = root->GetComponent<RoleBase>()) roles.push_back(role);
        return roles;
    }
    static Ref<engine::SceneObject> SkinOf(const Ref<RoleBase>& role) {
        if (!role->meshRoot || role->meshRoot->ChildCount() == 0) return {};
        return Ref<engine::SceneObject>(role->meshRoot->Child(0)->Owner());
    }
    // True when t and everything below it is on layer, but a weapon mounted later (the hunter's, at OnCreate).
    static bool AllOnLayer(const engine::Transform& t, int layer) {
        if (t.Owner().GetComponent<Mono::Weapon>()) return true;
        if (t.Owner().Layer() != layer) return false;
        for (std::size_t i = 0; i < t.ChildCount(); ++i)
            if (!AllOnLayer(*t.Child(i), layer)) return false;
        return true;
    }
    // A role set up in the scene by hand, listed in the stage's own context.
    Ref<RoleBase> DemoRole(Lineup side, const std::string& name) {
        Built b = BuildRole({5, 0, 0}, name);
        b.role->OnCreate(MakeModel(side));
        return b.role;
    }
};

void ExpectAt(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(BuildCtrlerTest, TheCirclesAroundTheStartPointsAreThoseOfTheSidesSize) {
    // Radius n x 0.5, angle 5 + 360 i / n degrees.
    const std::vector<Vector3> four = {
        {1.9924f, 0, 0.1743f}, {-0.1743f, 0, 1.9924f}, {-1.9924f, 0, -0.1743f}, {0.1743f, 0, -1.9924f}};
    for (int i = 0; i < 4; ++i) ExpectAt(BuildCtrler::CirclePoint({0, 0, 0}, i, 4), four[i]);
    ExpectAt(BuildCtrler::CirclePoint({0, 0, 0}, 0, 1), {0.4981f, 0, 0.0436f});
    ExpectAt(BuildCtrler::CirclePoint({3, 1, -2}, 0, 1), {3.4981f, 1, -1.9564f});
}

// Both player sides: the hunter is made first, then the escapers in their order; each stands on its circle,
// named by its identity and controller, in its skin on the layer "RoleLight", and the stage starts on them.
TEST_F(BuildCtrlerTest, BothSidesStandOnTheirCirclesHunterFirstInTheirSkinsOnTheRoleLayer) {
    struct Case {
        const char* role;
        const char* skin;
        std::vector<std::string> names;  // hunter, then escapers
    };
    const std::vector<Case> cases = {
        {"E1001", "1002", {"[Role.H0.A]", "[Role.E0.P]", "[Role.E1.A]", "[Role.E2.A]", "[Role.E3.A]"}},
        {"H1001", "1003", {"[Role.H0.P]", "[Role.E0.A]", "[Role.E1.A]", "[Role.E2.A]", "[Role.E3.A]"}},
    };
    const std::vector<Vector3> escaperOffsets = {
        {1.9924f, 0, 0.1743f}, {-0.1743f, 0, 1.9924f}, {-1.9924f, 0, -0.1743f}, {0.1743f, 0, -1.9924f}};
    const int roleLayer = engine::SceneObject::NameToLayer("RoleLight");
    ASSERT_EQ(roleLayer, 8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role);
        Ref<Stage> stage = MakeStage();
        BuildCtrler::Config cfg = Choose(c.role, c.skin);
        ASSERT_TRUE(BuildCtrler::Build(cfg, stage));

        std::vector<std::string> names;
        for (const Ref<RoleBase>& role : RootRoles()) names.push_back(role->Owner().Name());
        EXPECT_EQ(names, c.names) << "made in this order";
        ASSERT_EQ(stage->ctx.hunters.size(), 1u);
        ASSERT_EQ(stage->ctx.escapers.size(), 4u);
        ExpectAt(stage->ctx.hunters[0]->GetTransform().Position(), kHunterPoint + Vector3{0.4981f, 0, 0.0436f});
        for (std::size_t i = 0; i < 4; ++i) {
            ExpectAt(stage->ctx.escapers[i]->GetTransform().Position(), kEscaperPoint + escaperOffsets[i]);
            EXPECT_EQ(stage->ctx.escapers[i]->model, cfg.escapers[i]);
        }
        EXPECT_EQ(stage->ctx.hunters[0]->model, cfg.hunters[0]);

        for (const auto* side : {&stage->ctx.hunters, &stage->ctx.escapers}) {
            for (const Ref<RoleBase>& role : *side) {
                const bool isPlayer = role->model == cfg.player;
                SCOPED_TRACE(role->Owner().Name());
                EXPECT_EQ(role->isPlayer, isPlayer);
                EXPECT_EQ(static_cast<bool>(RefCast<Player>(role)), isPlayer) << "the player's template";
                EXPECT_EQ(static_cast<bool>(role->Owner().GetComponent<Role::Act::UIInputCtrler>()), isPlayer);
                EXPECT_EQ(static_cast<bool>(role->Owner().GetComponent<Role::Act::NavInputCtrler>()), !isPlayer);
                Ref<engine::SceneObject> skin = SkinOf(role);
                ASSERT_TRUE(skin);
                EXPECT_EQ(skin->Name(), std::string(isPlayer ? c.skin : "default") + "(Clone)");
                EXPECT_TRUE(AllOnLayer(skin->GetTransform(), roleLayer));
                EXPECT_NE(role->Owner().Layer(), roleLayer) << "only the skin moves to the role layer";
                EXPECT_TRUE(role->anr) << "the skin's animator is the role's";
                // Every card of the model has its controller, in the model's order.
                std::vector<Orvane::ItemCard::Type> kinds, ctrlers;
                for (const auto& card : role->model->cards) kinds.push_back(card->type);
                for (const auto& [kind, ctrler] : role->cards) ctrlers.push_back(kind);
                EXPECT_EQ(ctrlers, kinds);
            }
        }
        ASSERT_TRUE(stage->ctx.player);
        EXPECT_EQ(stage->ctx.player->model, cfg.player);
        EXPECT_EQ(stage->ctx.uiInput, stage->ctx.player->Owner().GetComponent<Role::Act::UIInputCtrler>());
        ASSERT_TRUE(stage->ctx.uiInput);
        // The player's touch controller steers through the stage HUD's controls, one button per card; a hunter's
        // gun is mounted after the buttons are made, which hides its card's button.
        EXPECT_EQ(stage->ctx.uiInput->ic, stage->ui->inputCollect);
        EXPECT_EQ(stage->ui->inputCollect->joystickA->onMove.Count(), 1u);
        std::vector<Orvane::ItemCard::Type> buttons;
        for (const auto& [kind, btn] : stage->ctx.uiInput->items) {
            buttons.push_back(kind);
            ASSERT_TRUE(btn);
            const bool mountedGun = kind == Orvane::ItemCard::Type::RPG && stage->ctx.player->isHunter();
            EXPECT_EQ(btn->Owner().ActiveSelf(), !mountedGun);
        }
        std::vector<Orvane::ItemCard::Type> playerCards;
        for (const auto& [kind, ctrler] : stage->ctx.player->cards) playerCards.push_back(kind);
        EXPECT_EQ(buttons, playerCards);
        EXPECT_EQ(buttons.size(), 2u);
        ASSERT_NE(stage->ctrler(), nullptr) << "the stage started on them";
        EXPECT_EQ(Stage::model().aliveEscapers.Value(), 4);
        EXPECT_EQ(stage->ctx.escapers[1]->cards.size(), 7u) << "an AI holds every card";
        EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Exception), 0u)
            << ::testing::PrintToString(log.Texts(engine::LogLevel::Error));

        ClearMatch();
        StepFrames(1);
        StageEntry::Teardown();
    }
}

TEST_F(BuildCtrlerTest, APlayerWhoseStageHasNoHudIsBuiltAndTheMissingHudIsLogged) {
    Ref<Stage> stage = MakeStage();
    stage->ui = {};
    ASSERT_TRUE(BuildCtrler::Build(Choose("E1001", "1002"), stage));
    ASSERT_TRUE(stage->ctx.uiInput);
    EXPECT_FALSE(stage->ctx.uiInput->ic);
    EXPECT_TRUE(stage->ctx.uiInput->items.empty());
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              (std::vector<std::string>{"[RoleBase] the player [[Role.E0.P]] has no stage HUD to steer it with"}));
    EXPECT_NE(stage->ctrler(), nullptr) << "the match still starts";
}

// The roles a stage scene lists in its own context go only when the camera rig is nested (the editor's layout);
// the rig then moves to the scene's root.
TEST_F(BuildCtrlerTest, ANestedCameraRigTakesTheScenesOwnRolesAwayARootRigKeepsThem) {
    for (const bool nested : {true, false}) {
        SCOPED_TRACE(nested ? "nested" : "at the root");
        Ref<Stage> stage = MakeStage(nested);
        Ref<RoleBase> demoEscaper = DemoRole(Lineup::Escaper, "DemoE");
        Ref<RoleBase> demoHunter = DemoRole(Lineup::Hunter, "DemoH");
        stage->ctx.escapers = {demoEscaper};
        stage->ctx.hunters = {demoHunter};
        ASSERT_TRUE(BuildCtrler::Build(Choose("E1001", "default"), stage));
        EXPECT_FALSE(stage->fCamera->GetTransform().Parent()->Parent()) << "the rig is at the root";
        StepFrames(1);  // the removal takes effect at the end of the frame
        EXPECT_EQ(static_cast<bool>(demoEscaper), !nested);
        EXPECT_EQ(static_cast<bool>(demoHunter), !nested);
        EXPECT_EQ(stage->ctx.escapers.size(), 4u);

        ClearMatch();
        StepFrames(1);
        StageEntry::Teardown();
    }
}

TEST_F(BuildCtrlerTest, WithoutTheRoleLayerTheSkinsKeepTheLayersOfTheirTemplates) {
    GetEngine().LayerNames().Name(8, "");
    ASSERT_EQ(engine::SceneObject::NameToLayer("RoleLight"), -1);
    Ref<Stage> stage = MakeStage();
    ASSERT_TRUE(BuildCtrler::Build(Choose("E1001", "default"), stage));
    Ref<engine::SceneObject> pfb = MgrBase::ResMgr::Load("Prefab/Stage/Role/Skin/E1001/default");
    ASSERT_TRUE(pfb);
    EXPECT_EQ(SkinOf(stage->ctx.escapers[1])->Layer(), pfb->Layer());
    GetEngine().LayerNames().Name(8, "RoleLight");
}

// A role or skin template that cannot be loaded stops the build before anything is made or removed: no role
// object, the scene's own roles kept (even with a nested rig), the stage not started, the path in the log.
TEST_F(BuildCtrlerTest, ARoleOrSkinTemplateThatCannotBeLoadedBuildsNothing) {
    struct Case {
        const char* what;
        const char* remove;  // a template file taken out of a copy of the assets, or null
        const char* skin;    // the player's skin
        const char* path;    // the template named in the log
    };
    const std::vector<Case> cases = {
        {"player skin", nullptr, "9999", "Prefab/Stage/Role/Skin/E1001/9999"},
        {"AI skin", "Prefab/Stage/Role/Skin/H1001/default.json", "1001", "Prefab/Stage/Role/Skin/H1001/default"},
        {"AI template", "Prefab/Stage/Role/AI.json", "1001", "Prefab/Stage/Role/AI"},
        {"player template", "Prefab/Stage/Role/Player.json", "1001", "Prefab/Stage/Role/Player"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir temp;
        if (c.remove) {
            std::filesystem::copy(engine::Resources::DefaultRoot(), temp.Path() / "assets",
                                  std::filesystem::copy_options::recursive);
            std::filesystem::remove(temp.Path() / "assets" / c.remove);
            engine::Resources::Root(temp.Path() / "assets");
        }
        log.Clear();
        Ref<Stage> stage = MakeStage(true);
        Ref<RoleBase> demo = DemoRole(Lineup::Escaper, "Demo");
        stage->ctx.escapers = {demo};
        EXPECT_FALSE(BuildCtrler::Build(Choose("E1001", c.skin), stage));
        StepFrames(1);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("[Load][Error]") + c.path));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the match is not built"));
        EXPECT_EQ(RootRoles(), std::vector<Ref<RoleBase>>{demo}) << "nothing made, nothing removed";
        EXPECT_EQ(stage->ctrler(), nullptr) << "the stage did not start";

        ClearMatch();
        StepFrames(1);
        engine::Resources::Root(engine::Resources::DefaultRoot());
    }
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
