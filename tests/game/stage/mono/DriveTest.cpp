/*
 * Checks who may ride a car by reading the driver's beLoaders list and its load count. One test
 * hands roles straight to OnRolePick to go through the refusals, the other moves a team-mate into
 * the box trigger and lets physics report the touch. In both, the car is linked to its driver
 * before the Drive buff is set.
 */
#include "game/stage/mono/Drive.h"

#include "tests/game/stage/support/ItemsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace Orvane::PlayStage::testing {
namespace {

using Buff::Type;

class DriveTest : public ItemsFixture {
protected:
    // A car as its template makes it, on the driver's body: a box trigger 1.8 x 1.4 x 3.0 and a load root.
    static Ref<Mono::Drive> GiveCar(const Built& driver) {
        Ref<engine::SceneObject> car = engine::SceneObject::Create("Car", driver.role->body);
        car->SetActive(false);
        Ref<engine::BoxCollider> box = car->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = {1.8f, 1.4f, 3.0f};
        box->center = {0, 0.7f, 0};
        Ref<Mono::Drive> drive = car->AddComponent<Mono::Drive>();
        drive->cld = box;
        drive->owner = driver.role;
        drive->loadRoot = Ref<engine::Transform>(
            engine::SceneObject::Create("LoadRoot", Ref<engine::Transform>(car->GetTransform()))->GetTransform());
        drive->loadRoot->LocalPosition({0, 1, -0.9f});
        // The link runs both ways: the car knows its owner and the role knows its car.
        driver.role->drive = drive;
        return drive;
    }
    static bool Rides(const Built& driver, const Built& role) {
        const auto& list = driver.role->beLoaders;
        return std::find(list.begin(), list.end(), role.role) != list.end();
    }
};

// One role touching the car and whether it should end up aboard; who selects how that role is
// prepared.
struct BoardCase {
    std::string name;
    enum Who { TeamMate, Driver, Hunter, RiderOfAnotherCar, AnotherDriver } who;
    bool boards;
};

TEST_F(DriveTest, ATeamMateTouchingTheCarBoardsItAndNobodyElseDoes) {
    const BoardCase cases[] = {
        {"a team-mate", BoardCase::TeamMate, true},
        {"the driver itself", BoardCase::Driver, false},
        {"a hunter", BoardCase::Hunter, false},
        {"a team-mate riding another car", BoardCase::RiderOfAnotherCar, false},
        {"a team-mate driving its own car", BoardCase::AnotherDriver, false},
    };
    float x = -24;
    for (const BoardCase& c : cases) {
        SCOPED_TRACE(c.name);
        Built d = Escaper({x, 0, 0}, 0);
        Ref<Mono::Drive> car = GiveCar(d);
        ASSERT_TRUE(d.role->SetBuff(Type::Drive));
        Built other = c.who == BoardCase::Hunter ? Hunter({x, 0, 10}) : Escaper({x, 0, 10}, 1);
        if (c.who == BoardCase::RiderOfAnotherCar || c.who == BoardCase::AnotherDriver) {
            // A third escaper, 4 m to the side, drives a car in both of these cases; only the
            // rider case puts the toucher on it.
            Built d2 = Escaper({x + 4, 0, 10}, 2);
            GiveCar(d2);
            ASSERT_TRUE(d2.role->SetBuff(Type::Drive));
            if (c.who == BoardCase::RiderOfAnotherCar) {
                // Puts the toucher aboard the other car beforehand; the BeLoad buff confirms it
                // before the pick is tried.
                d2.role->OnDriveLoad(*other.role);
                ASSERT_TRUE(Active(other, Type::BeLoad));
            } else {
                GiveCar(other);
                ASSERT_TRUE(other.role->SetBuff(Type::Drive));
            }
        }
        const Built& toucher = c.who == BoardCase::Driver ? d : other;
        // No frames are stepped in this loop, so the pick is made by hand instead of by a contact.
        car->OnRolePick(*toucher.role);
        EXPECT_EQ(Rides(d, toucher), c.boards);
        EXPECT_EQ(d.role->draveLoadingCount(), c.boards ? 1 : 0);
        // The next case moves 12 m along, from -24 up to 24, keeping clear of the roles and cars
        // made before it.
        x += 12;
    }
    EXPECT_EQ(Failures(), 0u);
}

TEST_F(DriveTest, BoardingComesByTouchingTheCarsTrigger) {
    Built d = Escaper({0, 0, 0}, 0);
    GiveCar(d);
    ASSERT_TRUE(d.role->SetBuff(Type::Drive));
    Built mate = Escaper({0, 0, 10}, 1);
    // Steps once with the mate 10 m off, well clear of the box's 1.5 m half-length, so the contact
    // begins with the move.
    StepFrames(1);
    Place(mate, {1.0f, 0, 0.5f});
    StepFrames(2);
    EXPECT_TRUE(Rides(d, mate));
    EXPECT_TRUE(Active(mate, Type::BeLoad));
    EXPECT_EQ(d.role->draveLoadingCount(), 1) << "the driver's own colliders never meet its car";
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
