/*
 * Tests a panel's own cycle of init, start, progress, cancel and finish, then what happens when a
 * panel is destroyed before the object it serves. The second test changes an observed value on the
 * surviving object after the panel is gone and reads the outcome from the log.
 */
#include "game/stage/objects/ReadablePanel.h"

#include "tests/game/stage/objects/ObjectsFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace Orvane::PlayStage::testing {
namespace {

class ReadablePanelTest : public ObjectsFixture {};

TEST_F(ReadablePanelTest, APanelFacesTheStageCameraWhateverItsObjectsTurnAndShowsOnlyWhileAReadRuns) {
    Ref<engine::SceneObject> go;
    Range(go, "Door", {0, 0, 0});
    go->GetTransform().EulerAngles({0, 90, 0});
    PanelParts parts;
    Ref<ReadablePanel> panel = AddPanel<ReadablePanel>(go, parts);
    // Switched on beforehand, so finding it off after OnInit shows that OnInit hides it.
    parts.readRoot->SetActive(true);
    go->SetActive(true);
    panel->OnInit();
    // A panel that inherited the parent's 90 degree yaw would miss this world rotation; just the
    // 45 degree pitch may remain.
    EXPECT_NEAR(engine::Quaternion::Angle(panel->GetTransform().Rotation(), engine::Quaternion::Euler(45, 0, 0)), 0,
                0.01);
    EXPECT_FALSE(parts.readRoot->ActiveSelf());
    panel->OnStartRead();
    EXPECT_TRUE(parts.readRoot->ActiveSelf());
    panel->ShowProcess(0.25f);
    EXPECT_FLOAT_EQ(parts.sld->Value(), 0.25f);
    panel->OnReadCancle();
    EXPECT_FALSE(parts.readRoot->ActiveSelf());
    panel->OnStartRead();
    panel->OnReadFinish();
    EXPECT_FALSE(parts.readRoot->ActiveSelf());
}

TEST_F(ReadablePanelTest, AnObjectsPanelLetsGoOfItWhenDestroyed) {
    // Each kind of panel, and the change of its object that it listens to, made after the panel has gone.
    struct Case {
        const char* name;
        // Builds the object, destroys its panel and returns the change to make later, so that a
        // frame can pass in between.
        std::function<std::function<void()>()> make;
    };
    const std::vector<Case> cases = {
        {"key box",
         [this]() -> std::function<void()> {
             BoxParts k = MakeKeyBox({-10, 0, 0});
             engine::Destroy(Ref<engine::SceneObject>(k.panel->Owner()));
             // The closure keeps its own Ref to the box, since k ends with this function.
             return [box = k.box] { box->isFinish.Value(true); };
         }},
        {"escape door",
         [this]() -> std::function<void()> {
             DoorParts<EscapeDoor> d = MakeDoor<EscapeDoor, ReadablePanel_EscapeDoor>({0, 0, 0}, "EscapeDoor");
             engine::Destroy(Ref<engine::SceneObject>(d.door->panel->Owner()));
             return [door = d.door] { door->isOpen.Value(true); };
         }},
        {"lock door",
         [this]() -> std::function<void()> {
             DoorParts<LockDoor> d = MakeDoor<LockDoor, ReadablePanel_LockDoor>({10, 0, 0}, "LockDoor");
             engine::Destroy(Ref<engine::SceneObject>(d.door->panel->Owner()));
             return [door = d.door] { door->isBroken.Value(true); };
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::function<void()> change = c.make();
        StepFrames(1);
        change();
        // The log is not cleared between cases, so an error in an early case also fails the later
        // ones.
        EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Exception), 0u)
            << ::testing::PrintToString(log.Texts(engine::LogLevel::Error));
    }
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
