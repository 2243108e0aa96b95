/*
 * Throws items at roles and at fixed points and follows them frame by frame until they land. A
 * subclass of the item counts landings and keeps the landing place, and Follow steps the stage
 * until that count changes, recording the arc on the way. The checks rest on a flight of 1 s with
 * a top of 5 units. Owner, target and start are set before Drop, which begins the flight.
 */
#include "game/stage/objects/ItemDropable.h"

#include "tests/game/stage/support/ItemsFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvane::PlayStage::testing {
namespace {

// A thrown item that notes its landing: the frame and the place.
class NotedDrop : public ItemDropable {
public:
    int landings = 0;
    Vector3 landedAt{};
    // The place is taken inside the callback, so it is where the item was at the moment of
    // landing, whatever later frames do to it.
    void OnDropEnd() override {
        ++landings;
        landedAt = GetTransform().Position();
    }
};

class ItemDropableTest : public ItemsFixture {
protected:
    ItemDropableTest() { engine::RegisterBehaviour<NotedDrop>(); }

    static Ref<NotedDrop> Item() { return engine::SceneObject::Create("Item")->AddComponent<NotedDrop>(); }

    struct Flight {
        int frames = 0;
        float top = 0;   // highest y seen
        float midY = 0;  // y at half the duration
    };
    // Frames until the item lands (at most 60), with its arc.
    Flight Follow(const Ref<NotedDrop>& item) {
        // Frames are counted from this call, not from Drop. midY is therefore the halfway height
        // only when Follow comes straight after Drop: 15 frames of 1/30 s are 0.5 s of a 1 s
        // flight. An item that never lands ends the loop at 60 frames, and the caller's check on
        // landings then fails.
        Flight f;
        while (item->landings == 0 && f.frames < 60) {
            StepFrames(1);
            ++f.frames;
            const float y = item->GetTransform().Position().y;
            f.top = std::max(f.top, y);
            if (f.frames == 15) f.midY = y;
        }
        return f;
    }
};

TEST_F(ItemDropableTest, AThrowAtARoleRisesToItsHeightAndLandsOnTheRoleAfterItsDuration) {
    Built thrower = Escaper({0, 0, 0});
    Built target = Hunter({6, 0, 8});
    Ref<NotedDrop> item = Item();
    ItemDropable& chained =
        item->SetOwner(thrower.role).SetTarget(target.role).SetPos(thrower.role->GetTransform().Position());
    EXPECT_EQ(&chained, item.Get()) << "the setters give the item";
    item->Drop();
    const Flight f = Follow(item);
    ASSERT_EQ(item->landings, 1);
    // Both 30 frames (1.0 s) and 31 frames (1.033 s) pass, as the landing may come one frame late
    // through rounding.
    EXPECT_NEAR(f.frames * kFrame, 1, kFrame + 1e-4) << "the first frame past its duration";
    EXPECT_NEAR(f.top, 5, 0.05) << "up to height";
    EXPECT_NEAR(f.midY, 5, 0.05) << "at the top halfway";
    EXPECT_NEAR(item->landedAt.x, 6, 1e-3);
    EXPECT_NEAR(item->landedAt.z, 8, 1e-3);
    EXPECT_NEAR(item->landedAt.y, 0, 0.02) << "back at its starting height";
    EXPECT_EQ(item->ownerLineup(), Lineup::Escaper);
    StepFrames(5);
    EXPECT_EQ(item->landings, 1) << "it lands once";
}

// What becomes of the target once the item has been in the air for ten frames.
struct TargetCase {
    std::string name;
    enum Move { Walks, LeavesPlay, Destroyed } move;
};

TEST_F(ItemDropableTest, TheThrowFollowsItsTargetToTheEndOfItsDurationWhateverBecomesOfIt) {
    const TargetCase cases[] = {
        {"walks off", TargetCase::Walks},
        {"leaves play", TargetCase::LeavesPlay},
        {"is destroyed", TargetCase::Destroyed},
    };
    float x = -20;
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.name);
        Built thrower = Escaper({x, 0, 0});
        Built target = Hunter({x, 0, 6});
        Ref<NotedDrop> item = Item();
        item->SetOwner(thrower.role).SetTarget(target.role).SetPos(thrower.role->GetTransform().Position()).Drop();
        Vector3 expected{};
        for (int i = 0; i < 10; ++i) {
            // The target moves 0.2 a frame while the item flies, ending at x + 2, so an item that
            // had fixed its aim at Drop would land 2 units short.
            Place(target, {x + 0.2f * (i + 1), 0, 6});
            StepFrames(1);
        }
        // Read before the target is killed or destroyed: in those two cases the item must land on
        // this last known place.
        expected = target.role->GetTransform().Position();
        if (c.move == TargetCase::LeavesPlay) target.role->OnKill();
        if (c.move == TargetCase::Destroyed) engine::Destroy(Ref<engine::SceneObject>(target.role->Owner()));
        // The assignment inside the argument moves the target and the expected landing place
        // together.
        if (c.move == TargetCase::Walks) Place(target, expected = {x + 3, 0, 9});
        Follow(item);
        ASSERT_EQ(item->landings, 1);
        EXPECT_NEAR(item->landedAt.x, expected.x, 1e-3);
        EXPECT_NEAR(item->landedAt.z, expected.z, 1e-3);
        x += 20;
    }
    EXPECT_EQ(Failures(), 0u);
}

TEST_F(ItemDropableTest, AThrowAtAPointJumpsThereInItsDuration) {
    Ref<NotedDrop> item = Item();
    item->SetPos({0, 0, 0}).SetTarget(Vector3(4, 0, -3));
    item->Drop();
    const Flight f = Follow(item);
    ASSERT_EQ(item->landings, 1);
    EXPECT_NEAR(f.frames * kFrame, 1, kFrame + 1e-4);
    EXPECT_NEAR(f.top, 5, 0.05);
    EXPECT_EQ(item->landedAt, Vector3(4, 0, -3));
}

TEST_F(ItemDropableTest, AnItemDestroyedInFlightNeverLands) {
    Built target = Hunter({0, 0, 6});
    Ref<NotedDrop> item = Item();
    item->SetTarget(target.role).Drop();
    StepFrames(10);
    engine::Destroy(Ref<engine::SceneObject>(item->Owner()));
    // 10 + 40 frames are well past the 30 of a full flight, so a landing left pending would have
    // come due by now.
    StepFrames(40);
    EXPECT_FALSE(item);
    EXPECT_EQ(Failures(), 0u);
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
