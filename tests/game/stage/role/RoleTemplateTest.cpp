/*
 * Loads the role, skin and scene resources and checks that their parts are present and wired to
 * one another as the role code expects. Clone makes an instance of a prefab, and the tests walk
 * from its RoleBase to the parts, comparing references as well as names, so that a part which
 * exists but is not linked is caught too. The skins are put on a role and driven through its
 * animator. The log is printed when a load fails, and the skin and scene tests also count its
 * entries.
 */
#include "tests/game/stage/support/StageFixture.h"
#include "game/screens/RegisterGameTypes.h"
#include "game/stage/hud/BuffPanel.h"
#include "game/stage/hud/BulletPanel.h"
#include "game/stage/hud/HeadPanel.h"
#include "game/stage/objects/ReadablePanel.h"
#include "game/stage/role/input/KeyInputCtrler.h"
#include "game/stage/role/input/NavInputCtrler.h"
#include "game/stage/role/input/UIInputCtrler.h"
#include "framework/core/res/ResMgr.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/res/Resources.h"
#include "engine/res/SceneFiles.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

namespace Orvane::PlayStage::testing {
namespace {

class RoleTemplateTest : public StageFixture {
protected:
    // Prefabs are read from the default resource root and name the game's classes, so root and
    // registry have to be set before the first Clone.
    RoleTemplateTest() {
        engine::Resources::Root(engine::Resources::DefaultRoot());
        RegisterGameTypes(engine::ClassRegistry::Global());
        Floor();
    }
    // Checks with EXPECT, as a gtest ASSERT cannot be used in a function that returns a value. A
    // failed load comes back as a null reference, so callers have to ASSERT on the result before
    // using it.
    Ref<engine::SceneObject> Clone(const std::string& path) {
        Ref<engine::SceneObject> made = MgrBase::ResMgr::LoadInstan(path);
        EXPECT_TRUE(made) << path << ::testing::PrintToString(log.Texts(engine::LogLevel::Error));
        return made;
    }
};

TEST_F(RoleTemplateTest, BothRoleTemplatesCarryEveryPartTheRoleNames) {
    for (const char* path : {"Prefab/Stage/Role/AI", "Prefab/Stage/Role/Player"}) {
        SCOPED_TRACE(path);
        const bool player = std::string(path).ends_with("Player");
        Ref<engine::SceneObject> go = Clone(path);
        ASSERT_TRUE(go);
        Ref<RoleBase> role = go->GetComponent<RoleBase>();
        ASSERT_TRUE(role);
        // The cast gives null for a role that is not a Player, so both directions are checked: the
        // Player prefab must carry one and the AI prefab must not.
        EXPECT_EQ(static_cast<bool>(RefCast<Player>(role)), player);
        Ref<engine::CharacterController> cc = go->GetComponent<engine::CharacterController>();
        ASSERT_TRUE(cc);
        EXPECT_EQ(role->cld, Ref<engine::Collider>(cc));
        EXPECT_FLOAT_EQ(cc->radius, 0.35f);
        EXPECT_FLOAT_EQ(cc->height, 1.7f);
        EXPECT_FLOAT_EQ(cc->skinWidth, 0.02f);
        Ref<engine::SphereCollider> range = go->GetComponent<engine::SphereCollider>();
        ASSERT_TRUE(range);
        EXPECT_TRUE(range->isTrigger);
        EXPECT_FLOAT_EQ(range->radius, 0.45f);
        // One entry in each list leaves no room for a stray collider beside the controller and the
        // trigger sphere checked above.
        EXPECT_EQ(role->clds.size(), 1u);
        EXPECT_EQ(role->trgs.size(), 1u);
        EXPECT_EQ(role->body, go->GetTransform().Find("Body"));
        EXPECT_EQ(role->meshRoot, go->GetTransform().Find("Body/MeshRoot"));
        ASSERT_TRUE(role->headPanel);
        EXPECT_EQ(role->headPanel->Owner().Name(), "HeadPanel");
        EXPECT_TRUE(role->headPanel->Owner().GetComponent<engine::Canvas>());
        EXPECT_TRUE(role->headPanel->bulletPanel);
        EXPECT_TRUE(role->headPanel->readablePanel);
        for (const char* child :
             {"hpSld", "hpTxt", "Buffs", "Buffs/BuffItem", "Bullets", "Read", "LockCd", "DressCd", "DriveCd"})
            EXPECT_TRUE(role->headPanel->GetTransform().Find(child)) << child;
        Ref<BuffPanel> buffs = role->headPanel->GetTransform().Find("Buffs")->Owner().GetComponent<BuffPanel>();
        ASSERT_TRUE(buffs);
        ASSERT_TRUE(buffs->buffItemPfb);
        EXPECT_FALSE(buffs->buffItemPfb->Owner().ActiveSelf());
        ASSERT_TRUE(role->mapSignSr);
        EXPECT_EQ(role->mapSignSr->Owner().Layer(), 9);
        EXPECT_EQ(role->mapSignSr->Owner().Name(), "MapSign");
        Ref<Role::Act::CCCtrlerIniter> initer = go->GetComponent<Role::Act::CCCtrlerIniter>();
        ASSERT_TRUE(initer);
        EXPECT_EQ(initer->role, role);
        EXPECT_EQ(initer->cc, cc);
        Ref<Role::Act::InputCtrler> input = go->GetComponent<Role::Act::InputCtrler>();
        ASSERT_TRUE(input);
        // Exactly one of the two casts has to succeed: UIInputCtrler for the player and
        // NavInputCtrler for the AI.
        EXPECT_EQ(static_cast<bool>(RefCast<Role::Act::UIInputCtrler>(input)), player);
        EXPECT_EQ(static_cast<bool>(RefCast<Role::Act::NavInputCtrler>(input)), !player);
        EXPECT_EQ(input->role, role);
        // The player's keyboard rides beside its touch controls and feeds them; the AI has none.
        Ref<Role::Act::KeyInputCtrler> keys = go->GetComponent<Role::Act::KeyInputCtrler>();
        EXPECT_EQ(static_cast<bool>(keys), player);
        if (!keys) continue;
        EXPECT_EQ(keys->role, role);
        // A frame runs before the links between keyboard, touch controls and role are read, so
        // that wiring done at start-up is in place.
        StepFrames(1);
        EXPECT_EQ(keys->touch, RefCast<Role::Act::UIInputCtrler>(input));
        // Both sides are compared as IMoveInputListener pointers, because the address of a base
        // part can differ from that of the whole object.
        EXPECT_EQ(role->moveInput.Get(), static_cast<Role::Act::IMoveInputListener*>(input.Get()))
            << "the keyboard does not take the role from the touch controls";
    }
}

TEST_F(RoleTemplateTest, EverySkinBuildsWithTheAnimatorTheBoneAndADistinctTorso) {
    // A set drops doubles, so the colours of 2 sides with 4 skins each give 8 entries only if no
    // two torsos share a colour.
    std::set<std::tuple<float, float, float>> torsos;
    float x = -6;
    for (const char* side : {"E1001", "H1001"}) {
        for (const char* skin : {"default", "1001", "1002", "1003"}) {
            const std::string path = std::string("Prefab/Stage/Role/Skin/") + side + "/" + skin;
            SCOPED_TRACE(path);
            Ref<engine::SceneObject> role = Clone("Prefab/Stage/Role/AI");
            Ref<engine::SceneObject> made = Clone(path);
            ASSERT_TRUE(role && made);
            Ref<RoleBase> r = role->GetComponent<RoleBase>();
            // x is raised before it is used, so the eight roles stand 1.5 apart from -4.5 to 6.
            role->GetTransform().Position({x += 1.5f, 0, 0});
            r->SetSkin(Ref<engine::Transform>(made->GetTransform()));
            r->OnCreate(MakeModel(std::string(side) == "H1001" ? Lineup::Hunter : Lineup::Escaper));
            ASSERT_TRUE(r->anr);
            // Compares addresses, so the animator must be the one on this skin's own object.
            EXPECT_EQ(&r->anr->Owner(), &*made);
            EXPECT_GE(r->anr->GetLayerIndex("Weapon"), 0);
            for (const char* b : {"IsMove", "IsJump", "IsFall", "IsDizzy", "IsBeDrag", "IsCrawl", "IsWalk", "IsRun",
                                  "IsRush", "IsKneel"}) {
                // Setting a flag and reading it back shows that the animator knows it by that
                // name; only the string ties the two together, so a renamed flag is found here.
                r->anr->SetBool(b, true);
                EXPECT_TRUE(r->anr->GetBool(b)) << b;
            }
            r->anr->Play("AnyState");
            EXPECT_TRUE(r->anr->IsInState(0, "AnyState"));
            r->anr->Play("AnyMoveState");
            EXPECT_TRUE(r->anr->IsInState(0, "AnyMoveState"));
            ASSERT_TRUE(r->weaponRoot);
            EXPECT_EQ(r->weaponRoot->Owner().Name(), "Bone001");
            ASSERT_TRUE(r->rdr);
            EXPECT_EQ(r->rdr->Owner().Name(), "Torso");
            const engine::Color c = r->rdr->DrawnMaterial().color;
            torsos.insert({c.r, c.g, c.b});
            r->ShowWeapon(true, "RPG", "1001");
            EXPECT_TRUE(r->weapon);
        }
    }
    EXPECT_EQ(torsos.size(), 8u);
    // Counted once after the loop, so it covers the loading and the weapons of the eight skins
    // together; a mere warning fails it too.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0u)
        << ::testing::PrintToString(log.Texts(engine::LogLevel::Warning));
}

TEST_F(RoleTemplateTest, TheSkinTestSceneStandsTheEightSkinsInARow) {
    // Set before the load, because LoadScene is given only a name and needs the source to find the
    // scene.
    GetEngine().Scenes().Source(engine::SceneFileSource());
    ASSERT_TRUE(GetEngine().Scenes().LoadScene("Test_Skins"));
    StepFrames(1);
    Ref<engine::SceneObject> row = engine::SceneObject::Find("Skins");
    ASSERT_TRUE(row);
    ASSERT_EQ(row->GetTransform().ChildCount(), 8u);
    EXPECT_EQ(row->GetTransform().Child(0)->Owner().Name(), "default(Clone)");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << ::testing::PrintToString(log.Texts(engine::LogLevel::Error));
}

TEST_F(RoleTemplateTest, TheHeadPanelCarriesTheReadBarAndTheBulletRow) {
    for (const char* path : {"Prefab/Stage/Role/AI", "Prefab/Stage/Role/Player"}) {
        SCOPED_TRACE(path);
        Ref<engine::SceneObject> go = Clone(path);
        ASSERT_TRUE(go);
        Ref<HeadPanel> head = go->GetComponent<RoleBase>()->headPanel;
        Ref<ReadablePanel> read = head->readablePanel;
        ASSERT_TRUE(read);
        EXPECT_TRUE(read->Owner().ActiveSelf()) << "the bar shows and hides with its read root";
        ASSERT_TRUE(read->readRoot);
        ASSERT_TRUE(read->sld);
        EXPECT_EQ(read->readRoot->GetTransform().Parent(), Ref<engine::Transform>(read->GetTransform()));
        // The slider may sit deeper, so IsChildOf is enough here, while the read root itself must
        // be a direct child of the panel.
        EXPECT_TRUE(read->sld->GetTransform().IsChildOf(read->readRoot->GetTransform()))
            << "hiding the read root hides the bar";
        // What starts hidden differs: for reading it is the root below an active panel, for
        // bullets the whole row object. Switching off the read panel itself would keep the bar
        // hidden even with its root on.
        EXPECT_FALSE(read->readRoot->ActiveSelf());
        Ref<BulletPanel> row = head->bulletPanel;
        ASSERT_TRUE(row);
        EXPECT_FALSE(row->Owner().ActiveSelf());
        EXPECT_TRUE(row->bOnSp);
        EXPECT_TRUE(row->bOffSp);
        ASSERT_EQ(row->bullets.size(), 4u);
        for (const auto& image : row->bullets) {
            ASSERT_TRUE(image);
            EXPECT_EQ(image->GetTransform().Parent(), Ref<engine::Transform>(row->GetTransform()));
        }
    }
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
