/*
 * Checks roles that carry others or hold things: a hunter dragging knocked escapers, a driver with
 * passengers, an escaper with a disguise and a hunter with traps. Dragging and boarding are asked
 * of the carrier, which keeps an ordered list, while the carried role gets a matching buff, so the
 * tests read both ends. Places follow the order of arrival, and when one role leaves, those behind
 * it move up. The car tests give the driver a hand-made car, which seats passengers just while it
 * is shown.
 */
#include "tests/game/stage/support/LifeFixture.h"
#include "game/stage/buff/BeDrag.h"
#include "game/stage/buff/Dress.h"
#include "game/stage/hud/HeadPanel.h"
#include "game/stage/mono/Drive.h"
#include "game/stage/objects/KeyBox.h"
#include "game/stage/role/input/UIInputCtrler.h"
#include "framework/app/widgets/CameraAlignment.h"
#include "engine/reflect/Enum.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Orvane::PlayStage::testing {
namespace {

using Buff::Type;
using Role::Status;

class RoleCarryTest : public LifeFixture {
protected:
    // A knocked escaper, ready to be caught.
    Built Knocked(Vector3 at, int index) {
        Built b = Escaper(at, index);
        b.role->SetHP(-1000);
        return b;
    }
    // The seat is read from the distance stored in the BeDrag buff: 1 for the first role caught, 2
    // for the next and so on. The role must have that buff when this is called.
    static float Seat(const Built& b) { return static_cast<Buff::BeDrag&>(BuffOf(b, Type::BeDrag)).dstc; }
    // Makes b the player, with the player's input controller.
    static Ref<Role::Act::UIInputCtrler> MakePlayer(const Built& b) {
        b.role->isPlayer = true;
        Ref<Role::Act::UIInputCtrler> ui = b.role->Owner().AddComponent<Role::Act::UIInputCtrler>();
        // The controller is added to a role that already exists, so the link back to it is set by
        // hand.
        ui->role = b.role;
        return ui;
    }
    // A car as its template makes it, already on the driver's body (so ShowDrive finds it), and a head panel for
    // each role given.
    static Ref<Mono::Drive> GiveCar(const Built& driver) {
        Ref<engine::SceneObject> car = engine::SceneObject::Create("Car", driver.role->body);
        Ref<Mono::Drive> drive = car->AddComponent<Mono::Drive>();
        drive->loadRoot = Ref<engine::Transform>(
            engine::SceneObject::Create("LoadRoot", Ref<engine::Transform>(car->GetTransform()))->GetTransform());
        // The offset sets the load root apart from the car, so a passenger's local position of
        // zero means this point and not the car's origin.
        drive->loadRoot->LocalPosition({0, 1, -0.5f});
        // The car starts switched off, so a test can tell whether the drive has shown it.
        car->SetActive(false);
        driver.role->drive = drive;
        return drive;
    }
    static void GivePanel(const Built& b) {
        Ref<engine::SceneObject> o =
            engine::SceneObject::Create("HeadPanel", Ref<engine::Transform>(b.role->GetTransform()));
        b.role->headPanel = o->AddComponent<HeadPanel>();
    }
};

TEST_F(RoleCarryTest, CatchesTakeSeatsInOrderAndASecondCatchOfOneRoleChangesNothing) {
    Built h = Hunter();
    std::vector<Built> caught = {Knocked({-3, 0, 0}, 0), Knocked({-5, 0, 0}, 1), Knocked({-7, 0, 0}, 2)};
    h.role->ReleaseAllDrags();  // an empty list: nothing
    EXPECT_EQ(h.role->dragingCount(), 0);
    for (Built& c : caught) h.role->SetDrag(*c.role);
    // The first role is caught again while it is being dragged. The list must stay at 3 and the
    // role must keep seat 1, not get a fourth place.
    h.role->SetDrag(*caught[0].role);
    ASSERT_EQ(h.role->dragingCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(h.role->beDragers[i], caught[i].role);
        EXPECT_FLOAT_EQ(Seat(caught[i]), i + 1.0f);
    }
    // One let go: it crawls, the ones behind move up a seat.
    h.role->ReleaseDrag(*caught[0].role);
    // Being let go is no rescue: the role is still knocked, and its crawl takes over from the
    // drag.
    EXPECT_EQ(StatusOf(caught[0]), Status::Knocked);
    EXPECT_TRUE(Active(caught[0], Type::Crawl));
    ASSERT_EQ(h.role->dragingCount(), 2);
    // The seats behind the gap close up, from 2 to 1 and from 3 to 2.
    EXPECT_FLOAT_EQ(Seat(caught[1]), 1);
    EXPECT_FLOAT_EQ(Seat(caught[2]), 2);
    h.role->ReleaseAllDrags();
    EXPECT_EQ(h.role->dragingCount(), 0);
    for (Built& c : caught) EXPECT_TRUE(Active(c, Type::Crawl));
}

TEST_F(RoleCarryTest, ARefusedDragLeavesTheListAloneAndThePlayersReleaseButtonHidden) {
    Built h = Hunter();
    Ref<Role::Act::UIInputCtrler> ui = MakePlayer(h);
    StepFrames(1);
    Built other = Knocked({-6, 0, 0}, 1);
    Built gone = Knocked({-9, 0, 0}, 2);
    // A role that has left the stage refuses to be dragged. The hunter must add to its list and
    // show the button after the buff was accepted, or it would count a role that it doesn't have.
    gone.role->OnExit();
    h.role->SetDrag(*gone.role);
    EXPECT_EQ(h.role->dragingCount(), 0);
    EXPECT_FALSE(ui->isReleaseDragShown());
    h.role->SetDrag(*other.role);
    EXPECT_EQ(h.role->dragingCount(), 1);
    EXPECT_TRUE(ui->isReleaseDragShown());
}

TEST_F(RoleCarryTest, AMissingCarTemplateIsLoggedAndTheSkinStays) {
    Built d = Escaper();
    d.role->SetSkin(MakeSkin());
    d.role->ShowDrive("Drive", "9999");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[Load][Error]Prefab/Stage/Item/Drive/9999"));
    EXPECT_FALSE(d.role->drive);
    // The skin may be hidden when there is a car to show in its place, so a failed load must leave
    // it visible.
    EXPECT_TRUE(d.role->meshRoot->Owner().ActiveSelf());
    Built rider = Escaper({-3, 0, 0}, 1);
    d.role->OnDriveLoad(*rider.role);
    EXPECT_EQ(d.role->draveLoadingCount(), 0) << "no car, nobody boards";
    EXPECT_FALSE(Active(rider, Type::BeLoad));
    // Hiding with no car at all must do no harm either, and the skin stays shown.
    d.role->HideDrive();
    EXPECT_TRUE(d.role->meshRoot->Owner().ActiveSelf());
}

// A car the driver has but does not show (before its drive, after it) seats nobody.
TEST_F(RoleCarryTest, NobodyBoardsACarThatIsNotShown) {
    Built d = Escaper();
    d.role->SetSkin(MakeSkin());
    Ref<Mono::Drive> car = GiveCar(d);
    Built rider = Escaper({-3, 0, 0}, 1);
    d.role->OnDriveLoad(*rider.role);
    EXPECT_EQ(d.role->draveLoadingCount(), 0) << "before the drive";
    ASSERT_TRUE(d.role->SetBuff(Type::Drive));
    // This switches the car off but doesn't remove it, so the second try meets a car that exists
    // and is inactive.
    d.role->HideDrive();
    ASSERT_FALSE(car->Owner().ActiveSelf());
    d.role->OnDriveLoad(*rider.role);
    EXPECT_EQ(d.role->draveLoadingCount(), 0) << "after the car went";
    EXPECT_FALSE(Active(rider, Type::BeLoad));
}

TEST_F(RoleCarryTest, PassengersSitAboveTheLoadRootFacingTheCameraAndGetOffWhenTheCarGoes) {
    ASSERT_NE(engine::ClassRegistry::Global().Find("Orvane.PlayStage.Mono.Drive"), nullptr) << "for the car templates";
    Built d = Escaper();
    d.role->SetSkin(MakeSkin());
    Ref<Mono::Drive> car = GiveCar(d);
    std::vector<Built> riders = {Escaper({-3, 0, 0}, 1), Escaper({-3, 0, 3}, 2)};
    // The riders need a head panel for the check that boarding puts a CameraAlignment on it.
    for (Built& r : riders) GivePanel(r);
    ASSERT_TRUE(d.role->SetBuff(Type::Drive));
    EXPECT_TRUE(car->Owner().ActiveSelf());
    // The car takes the place of the driver's own skin for as long as the drive lasts.
    EXPECT_FALSE(d.role->meshRoot->Owner().ActiveSelf());
    for (Built& r : riders) d.role->OnDriveLoad(*r.role);
    // Boarding a second time is ignored, so the count stays at 2.
    d.role->OnDriveLoad(*riders[0].role);
    ASSERT_EQ(d.role->draveLoadingCount(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE("seat " + std::to_string(i));
        Built& r = riders[i];
        EXPECT_EQ(r.role->GetTransform().Parent(), car->loadRoot);
        // Passengers are stacked 1.2 apart: the first sits at the load root itself, the second 1.2
        // above it.
        EXPECT_EQ(r.role->GetTransform().LocalPosition(), Vector3(0, 1.2f * i, 0));
        // A rider is moved by its parent, so its own means of moving are off: cc is disabled, the
        // move and jump gates are closed and its speed is 0.
        EXPECT_FALSE(r.cc->Enabled());
        EXPECT_FALSE(r.role->model->enableMove.Value());
        EXPECT_FALSE(r.role->model->enableJump.Value());
        EXPECT_FLOAT_EQ(r.role->model->moveSpeed.Value(), 0);
        EXPECT_TRUE(r.role->headPanel->Owner().GetComponent<CameraAlignment>());
    }
    // The driver is knocked down: the crawl ends the drive, the car goes, the riders get off.
    d.role->SetHP(-1000);
    EXPECT_FALSE(Active(d, Type::Drive));
    EXPECT_FALSE(car->Owner().ActiveSelf());
    EXPECT_TRUE(d.role->meshRoot->Owner().ActiveSelf());
    EXPECT_EQ(d.role->draveLoadingCount(), 0);
    // The riders are looked at a frame later, when pending destroys have taken effect.
    StepFrames(1);
    for (Built& r : riders) {
        EXPECT_FALSE(Active(r, Type::BeLoad));
        EXPECT_FALSE(r.role->GetTransform().Parent());
        EXPECT_EQ(r.role->GetTransform().Rotation(), engine::Quaternion::identity);
        EXPECT_TRUE(r.cc->Enabled());
        EXPECT_TRUE(r.role->model->enableMove.Value());
        // The speed was lowered to 0 and then raised again in single precision, which can leave a
        // small residue in the multiplier, so it is compared with a tolerance and not exactly.
        EXPECT_NEAR(r.role->model->moveSpeed.Value(), 4, 1e-3f);
        EXPECT_FALSE(r.role->headPanel->Owner().GetComponent<CameraAlignment>());
    }
}

TEST_F(RoleCarryTest, APassengerBoardingWhileItReadsAKeyBoxStopsReadingAndLeavesItsRange) {
    Ref<engine::SceneObject> go = engine::SceneObject::Create("KeyBox");
    // The object is off while it is put together, so the KeyBox doesn't start before its readCld
    // is set.
    go->SetActive(false);
    Ref<engine::BoxCollider> range = go->AddComponent<engine::BoxCollider>();
    range->isTrigger = true;
    range->center = {0, 1, 0};
    // Centred at height 1, the range reaches from -1.5 to 1.5 in x and z and from 0 to 2 in y. The
    // reader at the origin stands inside it, the driver at x = 8 outside.
    range->size = {3, 2, 3};
    Ref<KeyBox> box = go->AddComponent<KeyBox>();
    box->readCld = range;
    go->SetActive(true);
    Built d = Escaper({8, 0, 0});
    GiveCar(d);
    ASSERT_TRUE(d.role->SetBuff(Type::Drive));
    Built r = Escaper({0, 0, 0}, 1);
    StepFrames(1);
    // Entering a range while standing starts no read, so the end of a move is needed to begin one.
    r.input->OnMoveEnd();  // stands still in the box's range: it reads
    ASSERT_EQ(box->readingRoles, std::vector<Ref<RoleBase>>{r.role});
    d.role->OnDriveLoad(*r.role);  // boarded, never moving by itself
    // Boarding carries the role to the car, out of the range. The frames let the box notice this,
    // although the role never sent a move of its own.
    StepFrames(2);
    EXPECT_TRUE(box->readingRoles.empty());
    // The timer is back at -1 once the box has no reader.
    EXPECT_EQ(box->updateTimer, -1);
    EXPECT_TRUE(box->enterRoles.empty());
    EXPECT_TRUE(r.role->reads.empty());
}

TEST_F(RoleCarryTest, OnePassengerGetsOffAndTheOthersMoveDown) {
    Built d = Escaper();
    GiveCar(d);
    // Shows the car directly, without the Drive buff; ShowDrive finds the one that GiveCar put on
    // the body.
    d.role->ShowDrive("Drive", "");
    std::vector<Built> riders = {Escaper({-3, 0, 0}, 1), Escaper({-3, 0, 3}, 2), Escaper({-3, 0, -3}, 3)};
    for (Built& r : riders) d.role->OnDriveLoad(*r.role);
    d.role->UnloadDrive(*riders[0].role);
    EXPECT_FALSE(Active(riders[0], Type::BeLoad));
    ASSERT_EQ(d.role->draveLoadingCount(), 2);
    // The riders behind slide down one place each, from 1.2 to 0 and from 2.4 to 1.2.
    EXPECT_EQ(riders[1].role->GetTransform().LocalPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(riders[2].role->GetTransform().LocalPosition(), Vector3(0, 1.2f, 0));
}

TEST_F(RoleCarryTest, ADisguiseIsHeldUntilUsedAndOneAtATime) {
    Built b = Escaper();
    b.role->SetSkin(MakeSkin());
    Ref<Role::Act::UIInputCtrler> ui = MakePlayer(b);
    Ref<engine::SceneObject> box = engine::SceneObject::Create("Box");
    Ref<engine::SceneObject> barrel = engine::SceneObject::Create("Barrel");
    auto icon = std::make_shared<engine::Sprite>();
    icon->path = "Image/Stage/Item/Box";
    EXPECT_TRUE(b.role->OnUseDressItem()) << "nothing held: true, nothing happens";
    EXPECT_FALSE(Active(b, Type::Dress));

    EXPECT_TRUE(b.role->OnPickDressItem(box, icon));
    EXPECT_TRUE(ui->isDressItemShown());
    EXPECT_EQ(ui->dressItemSprite(), icon);
    EXPECT_FALSE(b.role->OnPickDressItem(barrel, nullptr)) << "one held already";
    EXPECT_EQ(b.role->dressPfb, box);

    // A trapped role cannot put it on: refused, kept.
    b.role->SetBuff(Type::Traped);
    EXPECT_FALSE(b.role->OnUseDressItem());
    // The held item may be given up after the buff was accepted and not before, or a refusal would
    // cost the role its disguise.
    EXPECT_EQ(b.role->dressPfb, box);
    b.role->SetBuffOff(Type::Traped);
    EXPECT_TRUE(b.role->OnUseDressItem());
    EXPECT_FALSE(b.role->dressPfb);
    ASSERT_TRUE(Active(b, Type::Dress));
    // The held object serves as a template: the buff wears a copy, hence the suffix in the name.
    EXPECT_EQ(static_cast<Buff::Dress&>(BuffOf(b, Type::Dress)).skin->Name(), "Box(Clone)");
    EXPECT_TRUE(b.role->OnPickDressItem(barrel, nullptr)) << "used: the next may be picked";
}

TEST_F(RoleCarryTest, TrapsArePickedAndSetOneAtATime) {
    Built h = Hunter();
    h.role->PickTrap();
    h.role->PickTrap();
    // Picks add up, from 0 to 2, and setting a trap takes a single one away.
    EXPECT_EQ(h.role->model->trapCount.Value(), 2);
    h.role->SetTrap();
    EXPECT_EQ(h.role->model->trapCount.Value(), 1);
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
