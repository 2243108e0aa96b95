/*
 * Checks how a role sets itself up and how it passes input on to its move controller, the
 * readables in range, the animator and the weapon. The helper classes write to one shared journal,
 * so calls on different objects can be compared as a single ordered list; the fixture clears it
 * before and after each test. Input travels from a listener through the role to its controllers,
 * and the gates of the model decide whether it gets through. Tests of input start from MakeRole,
 * while those of the setup take BuildRole and call OnCreate or SetSkin themselves.
 */
#include "game/stage/role/RoleBase.h"

#include "tests/game/stage/support/StageFixture.h"
#include "game/screens/RegisterGameTypes.h"
#include "game/stage/hud/HeadPanel.h"
#include "game/stage/objects/IReadableItem.h"
#include "engine/core/BehaviourTypes.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/res/Resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvane::PlayStage::testing {
namespace {

std::vector<std::string> journal;

// A readable that writes the reads it is asked for.
class JournalReadable : public engine::Behaviour, public IReadableItem {
public:
    bool StartRead(RoleBase&) override {
        journal.push_back(Owner().Name() + ".StartRead");
        return true;
    }
    bool StopRead(RoleBase&) override {
        journal.push_back(Owner().Name() + ".StopRead");
        return true;
    }
};

// A head panel that notes what the role had when it was given the role.
class NotingPanel : public HeadPanel {
public:
    void OnInit(RoleBase& role) override {
        // The base class runs first. The entry then records which parts the role has at this very
        // moment, which is how the test sees the setup order; the init mark appears when the
        // magazine already knows its role.
        HeadPanel::OnInit(role);
        journal.push_back("panel: name " + role.Owner().Name() + (role.buffs ? ", buffs" : "") +
                          (role.bullet ? ", bullet" : "") + (role.bullet && role.bullet->role ? " (init)" : ""));
    }
};

// A move controller that writes its calls.
class JournalMove : public Role::Act::IMoveCtrler {
public:
    void MoveStart() override { journal.push_back("MoveStart"); }
    void MoveStop() override { journal.push_back("MoveStop"); }
    void Move(float x, float y, float) override {
        // The coordinates are cut to whole numbers to keep the entries short, so tests pass whole
        // ones: Move(1, 0) is written as 1,0. The third argument is left out.
        journal.push_back("Move " + std::to_string(int(x)) + "," + std::to_string(int(y)));
    }
};

class RoleBaseTest : public StageFixture {
protected:
    RoleBaseTest() {
        journal.clear();
        // The helper behaviours are registered before a test adds one to an object.
        engine::RegisterBehaviour<JournalReadable>();
        engine::RegisterBehaviour<NotingPanel>();
        Floor();
    }
    ~RoleBaseTest() override { journal.clear(); }

    Ref<JournalReadable> Readable(const std::string& name) {
        return engine::SceneObject::Create(name)->AddComponent<JournalReadable>();
    }
    // A standing role whose move controller is the journal's.
    Built Journalled() {
        Built b = MakeRole();
        // The controller is replaced after the role is made, so it takes the place of whatever the
        // setup put there; the clear below then leaves the test an empty journal.
        b.role->moveCtrler = std::make_shared<JournalMove>();
        journal.clear();
        return b;
    }
};

TEST_F(RoleBaseTest, OnCreateNamesTheRoleMarksItsSideAndSetsUpInOrder) {
    struct Case {
        Lineup side;
        bool player;
        bool withPlayer;
        std::string name;
        engine::Color sign;
    };
    const Case cases[] = {
        {Lineup::Escaper, true, true, "[Role.E0.P]", {0, 1, 1, 1}},
        {Lineup::Hunter, false, false, "[Role.H0.A]", {1, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        Built b = BuildRole();
        b.role->isPlayer = c.player;
        Ref<engine::SceneObject> sign =
            engine::SceneObject::Create("MapSign", Ref<engine::Transform>(b.role->GetTransform()));
        // The sign and the panel must be on the role before OnCreate, which colours the one
        // according to the side and calls OnInit on the other.
        b.role->mapSignSr = sign->AddComponent<engine::SpriteRenderer>();
        b.role->headPanel = engine::SceneObject::Create("HeadPanel", Ref<engine::Transform>(b.role->GetTransform()))
                                ->AddComponent<NotingPanel>();
        b.role->OnCreate(std::make_shared<Role::Model>(0, c.withPlayer, nullptr, Side(c.side),
                                                       std::vector<std::shared_ptr<Model::ItemCard::Base>>{}));
        EXPECT_EQ(b.role->Owner().Name(), c.name);
        EXPECT_EQ(b.role->lineup, c.side);
        EXPECT_EQ(b.role->isHunter(), c.side == Lineup::Hunter);
        EXPECT_EQ(b.role->mapSignSr->color, c.sign);
        EXPECT_EQ(journal, (std::vector<std::string>{"panel: name " + c.name + ", buffs, bullet"}))
            << "the panel comes after the buffs and the magazine, before the magazine's Init";
        EXPECT_FALSE(b.role->bullet->role) << "without a gun card the magazine stays unbound";
        EXPECT_TRUE(b.role->cards.empty());
        EXPECT_FALSE(b.role->gunCard);
    }
}

TEST_F(RoleBaseTest, MoveStartAndStopDriveTheControllerTheReadsAndTheAnimation) {
    Built b = Journalled();
    b.role->SetSkin(MakeSkin());
    // The order of entering the ranges, door and then box, is the order in which the role starts
    // and stops the reads.
    Ref<JournalReadable> door = Readable("Door"), box = Readable("Box");
    b.role->OnInItemRange(*door);
    b.role->OnInItemRange(*box);
    b.role->OnInItemRange(*door);  // once each
    EXPECT_TRUE(journal.empty()) << "entering a range while standing starts no read";
    b.input->OnMoveStart();
    EXPECT_TRUE(b.role->anr->GetBool("IsMove"));
    b.input->OnMove(1, 0, 0.03f);
    b.input->OnMoveEnd();
    EXPECT_FALSE(b.role->anr->GetBool("IsMove"));
    EXPECT_TRUE(b.role->anr->IsInState(0, "AnyMoveState"));
    // On a start the controller is called before the reads stop, and on an end it is stopped
    // before the reads begin again, so a role reads while it stands. The door is listed once
    // although it was entered twice.
    EXPECT_EQ(journal, (std::vector<std::string>{"MoveStart", "Door.StopRead", "Box.StopRead", "Move 1,0", "MoveStop",
                                                 "Door.StartRead", "Box.StartRead"}));

    journal.clear();
    b.role->OnOutItemRange(*door);
    // The box goes away without OnOutItemRange, so the role was never told. The frame lets the
    // destroy take effect before the next move walks the list of readables.
    engine::Destroy(Ref<engine::SceneObject>(box->Owner()));
    StepFrames(1);
    b.input->OnMoveStart();
    b.input->OnMoveEnd();
    EXPECT_EQ(journal, (std::vector<std::string>{"MoveStart", "MoveStop"})) << "a gone readable is skipped";

    journal.clear();
    Ref<JournalReadable> chest = Readable("Chest");
    b.role->OnInItemRange(*chest);
    // Closing the gate with the chest in range keeps the role from calling either StopRead or
    // StartRead, while the move controller works as before.
    b.role->model->enableRead.Value(false);
    b.input->OnMoveStart();
    b.input->OnMoveEnd();
    EXPECT_EQ(journal, (std::vector<std::string>{"MoveStart", "MoveStop"})) << "no reads while enableRead is closed";
}

TEST_F(RoleBaseTest, TheMoveGateStopsAndRestartsAHeldStickAndCountsItsClosers) {
    Built b = Journalled();
    Ref<JournalReadable> door = Readable("Door");
    b.role->OnInItemRange(*door);
    // The stick has to be held before the gate closes; the clear then drops the entries of this
    // start.
    b.input->OnMoveStart();
    journal.clear();
    Role::Gate& gate = b.role->model->enableMove;
    gate.Value(false);  // a kneel
    // For the controller and the reads, closing the gate during a move looks like letting go of
    // the stick.
    EXPECT_EQ(journal, (std::vector<std::string>{"MoveStop", "Door.StartRead"}));
    b.input->OnMove(1, 0, 0.03f);
    // The closers count 1 with the kneel, 2 with the recoil and 1 again when the recoil ends, so
    // the gate stays shut and the move below isn't passed on.
    gate.Value(false);  // a recoil during the kneel
    gate.Value(true);   // the recoil ends
    b.input->OnMove(1, 0, 0.03f);
    EXPECT_EQ(journal.size(), 2u) << "closed while any closer holds it: the stick is not heard";
    gate.Value(true);  // the kneel ends with the stick still held
    // The role resumes without a new OnMoveStart from the input: it still knows that the stick is
    // held when the last closer lets go.
    EXPECT_EQ(journal, (std::vector<std::string>{"MoveStop", "Door.StartRead", "MoveStart", "Door.StopRead"}));
    b.input->OnMove(0, 1, 0.03f);
    EXPECT_EQ(journal.back(), "Move 0,1");
}

TEST_F(RoleBaseTest, JumpAndAttackGatesAddAndRemoveTheirHandlers) {
    Built b = MakeRole();
    b.role->SetSkin(MakeSkin());
    // A jump raised while the gate is closed is dropped, so the flag stays false until the button
    // is raised again with the gate open.
    b.role->model->enableJump.Value(false);
    b.input->onJumpStart.Raise();
    EXPECT_FALSE(b.role->animeState.Get(Role::AnimeState::AnyBool::IsJump));
    b.role->model->enableJump.Value(true);
    b.input->onJumpStart.Raise();
    EXPECT_TRUE(b.role->animeState.Get(Role::AnimeState::AnyBool::IsJump));

    struct CountingAttack : Role::Act::IAttakeCtrler {
        int calls = 0;
        void Attake(float, float) override { ++calls; }
    };
    auto attack = std::make_shared<CountingAttack>();
    b.role->atkCtrler = attack;
    b.input->onAttake.Raise(0, 0);
    b.role->model->enableAttack.Value(false);
    b.input->onAttake.Raise(0, 0);
    b.role->model->enableAttack.Value(true);
    b.input->onAttake.Raise(0, 0);
    // Three attacks are raised and the middle one falls while the gate is closed. A count of 3
    // would mean that closing left the handler on, and 4 that reopening had added it twice.
    EXPECT_EQ(attack->calls, 2);
}

TEST_F(RoleBaseTest, ASecondListenerOfAKindLeavesOnlyTheNewOneDrivingTheRole) {
    Built b = Journalled();
    Ref<Role::Act::InputCtrler> other = b.role->Owner().AddComponent<Role::Act::InputCtrler>();
    // The controller can serve as more than one kind of listener, and the cast picks the overload
    // for moves. Setting it must take the role's handlers off the former listener, or both would
    // drive it.
    b.role->SetInput(static_cast<Role::Act::IMoveInputListener&>(*other));
    b.input->OnMoveStart();
    EXPECT_TRUE(journal.empty());
    other->OnMoveStart();
    EXPECT_EQ(journal, (std::vector<std::string>{"MoveStart"}));
}

TEST_F(RoleBaseTest, ADestroyedRoleLeavesNoHandlerOnItsListenerAndModel) {
    Built b = MakeRole();
    // The listener sits on an object of its own and the model is held by a shared pointer, so both
    // outlive the role and can still raise their events.
    Ref<Role::Act::InputCtrler> outside = engine::SceneObject::Create("Pad")->AddComponent<Role::Act::InputCtrler>();
    outside->role = b.role;
    b.role->SetInput(static_cast<Role::Act::IMoveInputListener&>(*outside));
    std::shared_ptr<Role::Model> model = b.role->model;
    engine::Destroy(Ref<engine::SceneObject>(b.role->Owner()));
    StepFrames(1);
    outside->OnMoveStart();
    outside->OnMoveEnd();
    model->enableMove.Value(false);
    model->enableMove.Value(true);
    // A handler left behind would run on a destroyed role. The test judges by the log, which must
    // hold neither exceptions nor errors after the moves and the gate changes.
    EXPECT_EQ(log.Count(engine::LogLevel::Exception) + log.Count(engine::LogLevel::Error), 0u)
        << ::testing::PrintToString(log.Texts(engine::LogLevel::Error));
}

TEST_F(RoleBaseTest, SetSkinMountsItAndTakesItsAnimatorRendererAndWeaponBone) {
    Built b = BuildRole();
    Ref<engine::Transform> skin = MakeSkin();
    // A position away from the origin shows that mounting resets the skin to zero below meshRoot.
    skin->LocalPosition({3, 3, 3});
    b.role->SetSkin(skin);
    EXPECT_EQ(skin->Parent(), b.role->meshRoot);
    EXPECT_EQ(skin->LocalPosition(), Vector3::zero);
    EXPECT_TRUE(b.role->anr);
    EXPECT_EQ(b.role->animeState.anr, b.role->anr);
    ASSERT_TRUE(b.role->rdr);
    EXPECT_EQ(b.role->rdr->Owner().Name(), "Torso");
    ASSERT_TRUE(b.role->weaponRoot);
    EXPECT_EQ(b.role->weaponRoot->Owner().Name(), "Bone001");

    Built bare = BuildRole({3, 0, 0});
    // A skin made without the weapon bone is accepted and leaves weaponRoot empty.
    bare.role->SetSkin(MakeSkin(false));
    EXPECT_FALSE(bare.role->weaponRoot);

    // With a bool, SetSkin shows or hides meshRoot and leaves the mounted skin where it is.
    b.role->SetSkin(false);
    EXPECT_FALSE(b.role->meshRoot->Owner().ActiveSelf());
    b.role->SetSkin(true);
    EXPECT_TRUE(b.role->meshRoot->Owner().ActiveSelf());
}

TEST_F(RoleBaseTest, ShowWeaponMountsTheWeaponOnTheBoneOnceAndRemovesIt) {
    engine::Resources::Root(engine::Resources::DefaultRoot());
    RegisterGameTypes(engine::ClassRegistry::Global());  // the weapon template names the game's classes
    Built b = BuildRole();
    // The skin comes before the weapon, because it supplies both the bone to mount on and the
    // animator whose layer is checked.
    b.role->SetSkin(MakeSkin());
    b.role->OnCreate(MakeModel(Lineup::Hunter));
    Ref<engine::Animator> anr = b.role->anr;
    const int layer = anr->GetLayerIndex("Weapon");
    b.role->ShowWeapon(true, "RPG", "1001");
    ASSERT_TRUE(b.role->weapon) << ::testing::PrintToString(log.Texts(engine::LogLevel::Error));
    EXPECT_EQ(b.role->weapon->owner, b.role);
    EXPECT_EQ(b.role->weapon->GetTransform().Parent(), b.role->weaponRoot);
    // The weapon layer of the animator has weight 1 while the weapon shows and 0 when it is taken
    // away.
    EXPECT_EQ(anr->GetLayerWeight(layer), 1);
    b.role->ShowWeapon(true, "RPG", "1001");
    EXPECT_EQ(b.role->weaponRoot->ChildCount(), 1u) << "a mounted weapon is not mounted again";
    b.role->ShowWeapon(false, "RPG", "1001");
    EXPECT_EQ(anr->GetLayerWeight(layer), 0);
    // The layer weight drops at once, but the destroyed weapon remains a child of the bone until a
    // frame has passed.
    StepFrames(1);
    EXPECT_EQ(b.role->weaponRoot->ChildCount(), 0u);

    Built other = BuildRole({3, 0, 0});
    other.role->SetSkin(MakeSkin());
    other.role->OnCreate(MakeModel(Lineup::Hunter));
    // No template exists for this id. The load is logged with the path built from kind and id, and
    // the role is left without a weapon.
    other.role->ShowWeapon(true, "RPG", "9999");
    EXPECT_FALSE(other.role->weapon);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[Load][Error]Prefab/Weapon/RPG/9999/Weapon"));
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
