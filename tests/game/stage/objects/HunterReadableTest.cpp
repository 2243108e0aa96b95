/*
 * Takes a chest through its life on the test clock: an escaper reads it, the panel closes when the
 * read is full, and the chest removes itself openAnimeTime later. A role has to be placed and
 * frames stepped before it is listed, and only then does Stand start the read. The second test
 * destroys the chest between the finish and its own removal.
 */
#include "game/stage/objects/HunterReadable.h"

#include "tests/game/stage/objects/ObjectsFixture.h"

#include <gtest/gtest.h>

namespace Orvane::PlayStage::testing {
namespace {

class HunterReadableTest : public ObjectsFixture {
protected:
    HunterReadableTest() { engine::RegisterBehaviour<Role::HunterReadable>(); }

    Ref<Role::HunterReadable> MakeReadable(PanelParts& parts, Vector3 at = {0, 0, 0}) {
        Ref<engine::SceneObject> go;
        Ref<engine::BoxCollider> range = Range(go, "Chest", at);
        Ref<ReadablePanel> panel = AddPanel<ReadablePanel>(go, parts);
        Ref<Role::HunterReadable> readable = go->AddComponent<Role::HunterReadable>();
        readable->readCld = range;
        readable->panel = panel;
        go->SetActive(true);
        return readable;
    }
};

TEST_F(HunterReadableTest, AnEscaperOpensItAndItGoesAfterItsOpeningTime) {
    PanelParts parts;
    Ref<Role::HunterReadable> chest = MakeReadable(parts);
    EXPECT_FLOAT_EQ(chest->time, 3);
    EXPECT_FLOAT_EQ(chest->openAnimeTime, 2);
    Built hunter = MakeRole({6, 0, 0}, Lineup::Hunter);
    Built escaper = MakeRole({-6, 0, 0}, Lineup::Escaper, 1);
    Place(hunter, {0.5f, 0, 0});
    Place(escaper, {-0.5f, 0, 0});
    StepFrames(2);
    EXPECT_FALSE(Lists(*hunter.role, *chest)) << "hunters are not admitted";
    ASSERT_TRUE(Lists(*escaper.role, *chest));
    Stand(escaper);
    AdvanceSeconds(2.9);
    EXPECT_TRUE(parts.readRoot->ActiveSelf());
    // 2.9 s is short of the 3 s read and 3.05 s is past it, so the finish falls within this step.
    AdvanceSeconds(0.15);
    EXPECT_FALSE(parts.readRoot->ActiveSelf());
    EXPECT_FLOAT_EQ(chest->process, 1) << "the progress is kept at the finish";
    EXPECT_FALSE(Lists(*escaper.role, *chest)) << "everyone is let out";
    AdvanceSeconds(1.9);
    EXPECT_TRUE(chest);
    // By now 4.95 s have passed since the read began, short of 3 + 2; this step makes it 5.1 s.
    AdvanceSeconds(0.15);
    EXPECT_FALSE(chest) << "removed openAnimeTime after the finish";
}

TEST_F(HunterReadableTest, AReadableRemovedBeforeItsOpeningTimeLeavesNothingBehind) {
    PanelParts parts;
    Ref<Role::HunterReadable> chest = MakeReadable(parts);
    chest->time = 0.5f;
    Built escaper = MakeRole({-6, 0, 0}, Lineup::Escaper);
    Place(escaper, {-0.5f, 0, 0});
    StepFrames(2);
    Stand(escaper);
    AdvanceSeconds(0.6);
    // The read was full at 0.5 s, so the removal 2 s later is still pending here. The 2.5 s
    // stepped below run past that moment, and the log must stay free of errors.
    engine::Destroy(Ref<engine::SceneObject>(chest->Owner()));
    StepFrames(1);
    AdvanceSeconds(2.5);
    EXPECT_EQ(log.Count(engine::LogLevel::Exception) + log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
