#include "game/stage/objects/ReadablePanel.h"

#include "tests/game/stage/objects/ObjectsFixture.h"

#include <gtest/gtest.h>

namespace Orvane::PlayStage::testing {
namespace {

class ReadablePanelTest : public ObjectsFixture {};

TEST_F(ReadablePanelTest, APanelFacesTheStageCameraWhateverItsObjectsTurnAndShowsOnlyWhileAReadRuns) {
    Ref<engine::SceneObject> go;
    Range(go, "Door", {0, 0, 0});
    go->GetTransform().EulerAngles({0, 90, 0});
    PanelParts parts;
    Ref<ReadablePanel> panel = AddPanel<ReadablePanel>(go, parts);
    parts.readRoot->SetActive(true);
    go->SetActive(true);
    panel->OnInit();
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
    BoxParts k = MakeKeyBox();
    engine::Destroy(Ref<engine::SceneObject>(k.panel->Owner()));
    StepFrames(1);
    k.box->isFinish.Value(true);
    EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Exception), 0u);
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
