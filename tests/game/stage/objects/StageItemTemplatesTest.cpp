// The templates of the stage's items load whole and wired, with the numbers of the stage plan, and the stored
// files are what tools/make-stage-items writes.
#include "tests/game/stage/support/ItemsFixture.h"
#include "game/stage/mono/Cube.h"
#include "game/stage/mono/Dress.h"
#include "game/stage/mono/Drive.h"
#include "game/stage/mono/Grenade.h"
#include "game/stage/mono/MedicalBox.h"
#include "game/stage/mono/RPG.h"
#include "game/stage/objects/CoinBox.h"
#include "game/stage/objects/Linear.h"
#include "game/stage/objects/Trap.h"
#include "game/stage/stage/Stage.h"
#include "framework/core/res/ResMgr.h"
#include "engine/res/Resources.h"
#include "engine/ui/Sprite.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace Orvane::PlayStage::testing {
namespace {

class StageItemTemplatesTest : public ItemsFixture {
protected:
    // A failed load is recorded with the logged errors but does not end the test, because EXPECT
    // carries on. The caller has to ASSERT the result before using it.
    Ref<engine::SceneObject> Clone(const std::string& path) {
        Ref<engine::SceneObject> made = MgrBase::ResMgr::LoadInstan(path);
        EXPECT_TRUE(made) << path << ::testing::PrintToString(log.Texts(engine::LogLevel::Error));
        return made;
    }
    // Every collider of the tree, the root's first.
    static std::vector<Ref<engine::Collider>> Colliders(const Ref<engine::SceneObject>& go) {
        std::vector<Ref<engine::Collider>> all;
        Collect(go->GetTransform(), all);
        return all;
    }
    // Walks depth first, appending this object's colliders before it descends, which is what puts
    // the root's first in the list.
    static void Collect(engine::Transform& at, std::vector<Ref<engine::Collider>>& out) {
        std::vector<Ref<engine::Collider>> here;
        at.Owner().GetComponents<engine::Collider>(here);
        out.insert(out.end(), here.begin(), here.end());
        for (std::size_t i = 0; i < at.ChildCount(); ++i) Collect(*at.Child(i), out);
    }
};

TEST_F(StageItemTemplatesTest, TheTrapHasItsTwoRangesOnTheirRelaysAndHurtsAnEscaperSteppingOnIt) {
    Ref<engine::SceneObject> go = Clone("Prefab/Stage/Item/Trap");
    ASSERT_TRUE(go);
    Ref<Trap> trap = go->GetComponent<Trap>();
    ASSERT_TRUE(trap && trap->pickTer && trap->readTer && trap->readTex && trap->panel);
    // The pick range is reached through its relay's object, so the check also proves that relay
    // and collider sit together. The read range comes from readCld, where the cast gives null if
    // the collider is not a sphere.
    Ref<engine::SphereCollider> pick = trap->pickTer->Owner().GetComponent<engine::SphereCollider>();
    Ref<engine::SphereCollider> read = RefCast<engine::SphereCollider>(trap->readCld);
    ASSERT_TRUE(pick && read);
    EXPECT_TRUE(pick->isTrigger && read->isTrigger);
    EXPECT_FLOAT_EQ(pick->radius, 0.3f);
    EXPECT_FLOAT_EQ(read->radius, 1.4f);
    EXPECT_FLOAT_EQ(read->center.y, 0.85f);
    // Trigger events arrive at the object that carries the collider, so an exit relay placed
    // elsewhere would not hear a role leave the read range.
    EXPECT_EQ(&trap->readTex->Owner(), &read->Owner());
    EXPECT_FALSE(trap->panel->readRoot->ActiveSelf());

    go->GetTransform().Position({0, 0, 0});
    // The escaper starts 8 units off, well outside the 1.4 read range, and one frame passes before
    // it is moved. The contact is then a fresh entry into the pick range and not an overlap
    // present from the start.
    Built e = Escaper({0, 0, 8});
    StepFrames(1);
    Place(e, {0.3f, 0, 0});
    StepFrames(2);
    EXPECT_EQ(Hp(e), e.role->model->maxhp - Trap::DAMAGE);
    EXPECT_TRUE(Active(e, Buff::Type::Traped));
    // A Ref tests false once its object is destroyed, so this says that the trap removed itself
    // after the hit.
    EXPECT_FALSE(trap);
}

TEST_F(StageItemTemplatesTest, AHuntersTrapIsACloneOfTheStagesTrapTemplateAndWorks) {
    Ref<Stage> stage = engine::SceneObject::Create("Stage")->AddComponent<Stage>();
    // SetTrap clones whatever the stage holds in trapPfb, so the stored template has to be
    // assigned before the hunter places a trap.
    stage->trapPfb = engine::Resources::Load("Prefab/Stage/Item/Trap");
    ASSERT_TRUE(stage->trapPfb);
    Built h = Hunter({4, 0, 0});
    // Gives the hunter exactly one trap, so the count of 0 after SetTrap shows that placing it
    // spent one.
    h.role->model->trapCount.Value(1);
    h.role->SetTrap();
    EXPECT_EQ(h.role->model->trapCount.Value(), 0);
    // The clone is told from its template by the suffix that instantiating adds to the name.
    Ref<engine::SceneObject> placed = engine::SceneObject::Find("Trap(Clone)");
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->GetTransform().Position(), Vector3(4, 0, 0));
    // The hunter moves 6 units off the spot where it placed the trap, which leaves the escaper as
    // the one role to step on it.
    Place(h, {4, 0, 6});
    Built e = Escaper({4, 0, -8});
    StepFrames(1);
    Place(e, {4, 0, 0});
    StepFrames(2);
    EXPECT_EQ(Hp(e), e.role->model->maxhp - Trap::DAMAGE);
    EXPECT_FALSE(placed);
}

TEST_F(StageItemTemplatesTest, DisguisesSpinTheirLookAndGiveTheLookTemplateAndItsIcon) {
    for (const char* kind : {"Barrel", "Crate"}) {
        SCOPED_TRACE(kind);
        Ref<engine::SceneObject> go = Clone(std::string("Prefab/Stage/Item/Dress/") + kind);
        ASSERT_TRUE(go);
        Ref<Mono::Dress> dress = go->GetComponent<Mono::Dress>();
        ASSERT_TRUE(dress && dress->animeRoot && dress->sp);
        // The cast yields null for another collider shape, so the assert after it checks the shape
        // before the radius is read.
        Ref<engine::SphereCollider> cld = RefCast<engine::SphereCollider>(dress->cld);
        ASSERT_TRUE(cld);
        EXPECT_TRUE(cld->isTrigger);
        EXPECT_FLOAT_EQ(cld->radius, 0.6f);
        EXPECT_FLOAT_EQ(dress->rotSpeed, 90);
        const Ref<engine::SceneObject> look =
            engine::Resources::Load(std::string("Prefab/Stage/Item/Dress/") + kind + "Model");
        ASSERT_TRUE(look);
        // The disguise must point at the very template stored under the kind's name plus Model,
        // for example BarrelModel for Barrel, and not at some other look.
        EXPECT_EQ(dress->modelPfb, look);
        EXPECT_TRUE(Colliders(look).empty()) << "the look has no collider";
    }
}

TEST_F(StageItemTemplatesTest, TheCoinBoxReadsInThreeSecondsAndOpensInTwo) {
    Ref<engine::SceneObject> go = Clone("Prefab/Stage/Item/CoinBox");
    ASSERT_TRUE(go);
    Ref<CoinBox> box = go->GetComponent<CoinBox>();
    ASSERT_TRUE(box && box->anm && box->panel);
    Ref<engine::SphereCollider> range = RefCast<engine::SphereCollider>(box->readCld);
    ASSERT_TRUE(range);
    EXPECT_FLOAT_EQ(range->radius, 1.3f);
    EXPECT_FLOAT_EQ(box->time, 3);
    EXPECT_FLOAT_EQ(box->openAnimeTime, 2);
    ASSERT_EQ(box->anm->clips.size(), 1u);
    // The clip's name is compared with the box's own field and not with a literal, so the two can
    // be renamed together but cannot drift apart.
    EXPECT_EQ(box->anm->clips[0].name, box->openAnimeName);
    // The clip length and openAnimeTime are stored separately. Both must be 2, or the animation
    // and the opening would end at different moments.
    EXPECT_FLOAT_EQ(box->anm->clips[0].length, 2);
    EXPECT_TRUE(box->anm->clips[0].target);
}

TEST_F(StageItemTemplatesTest, TheCarIsABoardingTriggerWithItsSeatsAndNoSolid) {
    Ref<engine::SceneObject> go = Clone("Prefab/Stage/Item/Drive/1001");
    ASSERT_TRUE(go);
    Ref<Mono::Drive> car = go->GetComponent<Mono::Drive>();
    ASSERT_TRUE(car && car->loadRoot);
    EXPECT_EQ(car->loadRoot->LocalPosition(), Vector3(0, 1.0f, -0.9f));
    Ref<engine::BoxCollider> box = RefCast<engine::BoxCollider>(car->cld);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->size, Vector3(1.8f, 1.4f, 3.0f));
    // The whole tree is searched, so a solid collider on a child part of the car fails here as
    // well as one on the root.
    for (const auto& c : Colliders(go)) EXPECT_TRUE(c->isTrigger) << "no solid: it rides under its driver";
}

TEST_F(StageItemTemplatesTest, TheCubeRisesBehindItsPlace) {
    Ref<engine::SceneObject> go = Clone("Prefab/Stage/Item/Cube/1001");
    ASSERT_TRUE(go);
    Ref<Mono::Cube> cube = go->GetComponent<Mono::Cube>();
    ASSERT_TRUE(cube);
    EXPECT_FLOAT_EQ(cube->scaleTime, 0.2f);
    EXPECT_FLOAT_EQ(cube->delayTime, 5);
    Ref<engine::Transform> block = go->GetTransform().Find("Block");
    ASSERT_TRUE(block);
    // With the scale checked below, a unit block centred at height 0.8 stands on the ground, since
    // 0.8 - 1.6 / 2 = 0. Its depth of 0.8 around z -1.2 reaches from -1.6 to -0.8, so it stays
    // clear of the cube's own place.
    EXPECT_EQ(block->LocalPosition(), Vector3(0, 0.8f, -1.2f));
    Ref<engine::BoxCollider> solid = block->Owner().GetComponent<engine::BoxCollider>();
    ASSERT_TRUE(solid);
    EXPECT_FALSE(solid->isTrigger);
    // LossyScale is the world scale, so a scaled parent would show up here too.
    EXPECT_EQ(block->LossyScale(), Vector3(2.4f, 1.6f, 0.8f));
}

struct ThrownCase {
    std::string path;
    std::string effect;
};

TEST_F(StageItemTemplatesTest, ThrownItemsFlyOneSecondFiveHighAndNameTheirEffectArea) {
    const ThrownCase cases[] = {{"Prefab/Stage/Item/Grenade/1001", "Prefab/Stage/Fx/GrenadeBoom"},
                                {"Prefab/Stage/Item/MedicalBox/1001", "Prefab/Stage/Fx/MedicalArea"}};
    for (const ThrownCase& c : cases) {
        SCOPED_TRACE(c.path);
        Ref<engine::SceneObject> go = Clone(c.path);
        ASSERT_TRUE(go);
        Ref<ItemDropable> item = go->GetComponent<ItemDropable>();
        ASSERT_TRUE(item);
        EXPECT_FLOAT_EQ(item->duration, 1);
        EXPECT_FLOAT_EQ(item->height, 5);
        Ref<RoleAreaTrigger> effect;
        // The effect is read through the concrete item type. The cast that does not match gives
        // null and is skipped, so an item of neither type leaves effect empty and fails the check
        // below.
        if (auto g = RefCast<Mono::Grenade>(item)) effect = g->effectPfb;
        if (auto m = RefCast<Mono::MedicalBox>(item)) effect = m->effectPfb;
        EXPECT_TRUE(effect);
        EXPECT_EQ(effect, engine::Resources::Load<RoleAreaTrigger>(c.effect));
        EXPECT_TRUE(Colliders(go).empty());
    }
}

TEST_F(StageItemTemplatesTest, TheRpgFiresItsBulletWhichExplodesIntoTheRpgArea) {
    Ref<engine::SceneObject> go = Clone("Prefab/Weapon/RPG/1001/Weapon");
    ASSERT_TRUE(go);
    Ref<Mono::RPG> rpg = go->GetComponent<Mono::RPG>();
    ASSERT_TRUE(rpg && rpg->emitPoint);
    EXPECT_EQ(rpg->emitPoint->LocalPosition(), Vector3(0, 0, 0.5f));
    ASSERT_TRUE(rpg->bulletPfb);
    EXPECT_EQ(rpg->bulletPfb, engine::Resources::Load<Bullet>("Prefab/Weapon/RPG/1001/Bullet"));
    // bulletPfb is typed as the base Bullet; the cast confirms that the stored bullet is of the
    // Linear kind.
    EXPECT_TRUE(RefCast<Linear>(rpg->bulletPfb));
    Ref<engine::SphereCollider> sphere = rpg->bulletPfb->Owner().GetComponent<engine::SphereCollider>();
    ASSERT_TRUE(sphere);
    EXPECT_TRUE(sphere->isTrigger);
    EXPECT_FLOAT_EQ(sphere->radius, 0.2f);
    EXPECT_EQ(rpg->bulletPfb->effectPfb, engine::Resources::Load<RoleAreaTrigger>("Prefab/Stage/Fx/RpgBoom"));

    Built e = Escaper({0, 0, 0});
    Built h = Hunter({0, 0, 5});
    // This weapon is a bare clone that no role has picked up, so its owner is set by hand before
    // it fires.
    rpg->owner = e.role;
    StepFrames(1);
    // Read after the first frame and just before the shot, so the difference below comes from the
    // shot alone.
    const int hp = Hp(h);
    rpg->Attake({0, 0, 1});
    AdvanceSeconds(1);
    // The hunter stands 5 units along the line of fire, and one second covers both flight and
    // blast. Exactly one DAMAGE may be lost, so the hit and the explosion together must not count
    // twice.
    EXPECT_EQ(Hp(h), hp - Bullet::DAMAGE);
}

struct AreaCase {
    std::string path;
    float radius;
};

TEST_F(StageItemTemplatesTest, EffectAreasAreSpheresCentredAtRoleHeight) {
    const AreaCase cases[] = {{"Prefab/Stage/Fx/RpgBoom", 1.5f},
                              {"Prefab/Stage/Fx/GrenadeBoom", 2.0f},
                              {"Prefab/Stage/Fx/MedicalArea", 2.5f}};
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(c.path);
        // The template itself is loaded and not cloned, because its stored values are just read.
        Ref<RoleAreaTrigger> area = engine::Resources::Load<RoleAreaTrigger>(c.path);
        ASSERT_TRUE(area);
        Ref<engine::SphereCollider> sphere = RefCast<engine::SphereCollider>(area->cld);
        ASSERT_TRUE(sphere);
        EXPECT_TRUE(sphere->isTrigger);
        EXPECT_FLOAT_EQ(sphere->radius, c.radius);
        // The same height as the trap's read range, so the sphere is centred on a role's body and
        // not at its feet.
        EXPECT_FLOAT_EQ(sphere->center.y, 0.85f);
    }
    // This effect is checked for presence alone; it is no area and has no radius to compare.
    EXPECT_TRUE(engine::Resources::Load("Prefab/Stage/Fx/Buff_Rushing"));
}

TEST_F(StageItemTemplatesTest, EveryIconIsThere) {
    std::vector<std::string> paths;
    for (const char* b : {"Rushing", "HighJump", "Traped", "Dizzy", "Kneel"})
        paths.push_back(std::string("Image/Stage/BuffIcon/") + b);
    // Both ends are included, which gives seven cards beside the five buff icons, 12 paths in all.
    // EXPECT in the loop below lets one run name every missing icon.
    for (int id = 1001; id <= 1007; ++id) paths.push_back("Image/Stage/ItemCard/" + std::to_string(id));
    for (const std::string& path : paths) EXPECT_TRUE(engine::Sprite::Load(path)) << path;
}

// gtest builds a new fixture for each test, so the templates are loaded again here instead of
// relying on what earlier tests logged.
TEST_F(StageItemTemplatesTest, NothingLoadedAbovePutAnythingInTheLog) {
    for (const char* path :
         {"Prefab/Stage/Item/Trap", "Prefab/Stage/Item/CoinBox", "Prefab/Stage/Item/Dress/Barrel",
          "Prefab/Stage/Item/Dress/Crate", "Prefab/Stage/Item/Drive/1001", "Prefab/Stage/Item/Cube/1001",
          "Prefab/Stage/Item/Grenade/1001", "Prefab/Stage/Item/MedicalBox/1001", "Prefab/Weapon/RPG/1001/Weapon"})
        EXPECT_TRUE(engine::Resources::Load(path)) << path;
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty())
        << ::testing::PrintToString(log.Texts(engine::LogLevel::Error));
    // Warnings are checked apart from errors because a template can load, and pass the check
    // above, while still logging one.
    EXPECT_TRUE(log.Texts(engine::LogLevel::Warning).empty())
        << ::testing::PrintToString(log.Texts(engine::LogLevel::Warning));
}

// Uses plain TEST, as it compares files on disk and needs no stage or roles.
TEST(StageItemsSourceTest, TheStoredFilesAreWhatTheToolWrites) {
    // The shell returns non-zero when python3 is not found. The test is then skipped, since a
    // machine without it says nothing about the stored files.
    if (std::system("command -v python3 > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3 to run the tool with";
    // The tool is looked up beside the resource root, in the tools folder of the same parent
    // directory.
    const std::filesystem::path tool = engine::Resources::DefaultRoot().parent_path() / "tools" / "make-stage-items";
    ASSERT_TRUE(std::filesystem::is_regular_file(tool)) << tool;
    // The quotes keep a path with spaces as one argument. With --check an exit status of 0 means
    // that the stored files match the tool's output.
    const std::string command = "python3 '" + tool.string() + "' --check";
    EXPECT_EQ(std::system(command.c_str()), 0) << "run tools/make-stage-items: the stored items differ from it";
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
