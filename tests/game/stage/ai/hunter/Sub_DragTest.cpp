// The drag of a caught escaper into the lock area behind the nearest lock door, in the play level: to the door,
// straight in to the area's centre, let go there (the escaper is locked), straight back out; and a leg into the
// area that does not arrive, taken again from the door and at last given up.
#include "game/stage/ai/hunter/states/Sub_Drag.h"

#include "tests/game/stage/ai/hunter/HunterFixture.h"
#include "game/stage/objects/LockDoor.h"
#include "engine/physics/BoxCollider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace Orvane::PlayStage::testing {
namespace {

using Role::Status;
using Role::AI::Hunter::States::Sub_Drag;

class SubDragTest : public HunterFixture {
protected:
    SubDragTest() { UseLevel(); }

    // A hunter dragging a knocked escaper, 6 units out from lock door i, its AI started.
    HunterAI& Dragging(std::size_t i) {
        const Ref<LockDoor> door = stage->lockDoors[i];
        const Vector3 anchor = door->outdoorAnchor->Position();
        const Vector3 out = FlatOf(anchor - door->GetTransform().Position()).normalized();
        hunter = Hunter(anchor + out * 6);
        escaper = Escaper(anchor + out * 7);
        Knock(escaper);
        hunter.role->SetDrag(*escaper.role);
        EXPECT_EQ(escaper.role->model->status.Value(), Status::BeDrag);
        return StartHunter(hunter);
    }
    // The straight legs sent to the centre of lock area i.
    int LegsInto(std::size_t i) const {
        const Vector3 centre = stage->lockAreas[i]->GetTransform().Position();
        const auto& legs = Spy(hunter)->legs;
        return static_cast<int>(std::count_if(legs.begin(), legs.end(), [centre](const std::vector<Vector3>& leg) {
            return leg.size() == 1 && Flat(leg[0], centre) < 1e-3f;
        }));
    }
    // Whether p lies inside the bounds of lock area i.
    bool InArea(std::size_t i, Vector3 p) const {
        return stage->lockAreas[i]->Bounds().Contains(p + Vector3{0, 0.5f, 0});
    }

    Built hunter, escaper;
};

class SubDragRoomTest : public SubDragTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(SubDragRoomTest, TheEscaperIsLockedInTheAreaBehindTheNearestDoorAndTheHunterWalksBackOut) {
    const std::size_t i = GetParam();
    HunterAI& ai = Dragging(i);
    ASSERT_TRUE(RunUntil([&] { return ai.CurrentState() == State::Sub_Drag; }, 2));
    const Sub_Drag& drag = Current<Sub_Drag>(ai);
    EXPECT_EQ(drag.door, stage->lockDoors[i]);
    EXPECT_EQ(drag.lockArea, stage->lockAreas[i]);

    ASSERT_TRUE(RunUntil([&] { return escaper.role->model->status.Value() == Status::Locking; }, 20))
        << "hunter at " << At(hunter).x << ", " << At(hunter).z;
    EXPECT_TRUE(InArea(i, At(escaper)));
    EXPECT_TRUE(Stage::IsInLockArea(*escaper.role));
    EXPECT_EQ(hunter.role->dragingCount(), 0);
    EXPECT_EQ(LegsInto(i), 1);
    ASSERT_FALSE(Spy(hunter)->legs.empty());
    EXPECT_LT(Flat(Spy(hunter)->legs.back()[0], stage->lockDoors[i]->outdoorAnchor->Position()), 1e-3f)
        << "the last straight leg leads back out";

    ASSERT_TRUE(RunUntil([&] { return !InArea(i, At(hunter)); }, 5)) << "the hunter leaves the area";
    EXPECT_EQ(escaper.role->model->status.Value(), Status::Locking);
    EXPECT_TRUE(InArea(i, At(escaper)));
}

INSTANTIATE_TEST_SUITE_P(Rooms, SubDragRoomTest, ::testing::Values(0u, 1u),
                         [](const auto& info) { return info.param == 0 ? std::string("West") : std::string("East"); });

// A solid wall across the room, just inside lock door i: the straight leg into the area cannot arrive.
Ref<engine::SceneObject> Block(const Stage& stage, std::size_t i) {
    const Vector3 door = stage.lockDoors[i]->GetTransform().Position();
    Vector3 in = stage.lockAreas[i]->GetTransform().Position() - door;
    in.y = 0;
    in = in.normalized();
    Ref<engine::SceneObject> block = engine::SceneObject::Create("Block");
    block->GetTransform().Position(door + in * 1.2f + Vector3{0, 1, 0});
    block->AddComponent<engine::BoxCollider>()->size = {0.2f, 2, 7.5f};
    return block;
}

// The mend: the hunter used to walk into a blocked leg for ever, holding the escaper.
TEST_F(SubDragTest, ALegIntoTheAreaThatDoesNotArriveIsTakenAgainFromTheDoor) {
    Dragging(0);
    Ref<engine::SceneObject> block = Block(*stage, 0);
    ASSERT_TRUE(RunUntil([&] { return LegsInto(0) == 2; }, 20)) << "the leg again, after its time-out";
    EXPECT_EQ(escaper.role->model->status.Value(), Status::BeDrag);
    engine::Destroy(block);
    ASSERT_TRUE(RunUntil([&] { return escaper.role->model->status.Value() == Status::Locking; }, 10));
    EXPECT_TRUE(InArea(0, At(escaper)));
    EXPECT_EQ(LegsInto(0), 2);
    EXPECT_EQ(hunter.role->dragingCount(), 0);
}

TEST_F(SubDragTest, AfterThreeLegsThatDoNotArriveTheDragIsGivenUp) {
    HunterAI& ai = Dragging(0);
    Block(*stage, 0);
    ASSERT_TRUE(RunUntil([&] { return hunter.role->dragingCount() == 0; }, 40));
    EXPECT_EQ(LegsInto(0), Sub_Drag::kLegTries);
    EXPECT_NE(escaper.role->model->status.Value(), Status::BeDrag) << "let go";
    EXPECT_FALSE(InArea(0, At(escaper))) << "short of the area, behind the wall";
    // The escaper let go is a knocked escaper in sight again.
    EXPECT_TRUE(RunUntil([&] { return ai.CurrentState() == State::Sub_Catch; }, 2));
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
