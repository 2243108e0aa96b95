/*
 * Loads three effect area templates from the shipped resources, spawns copies of them and samples
 * the colour alpha of their Disc and Shell parts while frames are stepped. Each copy is followed
 * from its first frame past the end of its 3 s life, and the template's shared material is read
 * afterwards. The resource root and the game's types have to be set before the first load, which
 * the fixture's constructor does.
 */
#include "game/stage/mono/AreaFade.h"

#include "tests/game/stage/support/StageFixture.h"
#include "game/screens/RegisterGameTypes.h"
#include "game/stage/objects/RoleAreaTrigger.h"
#include "framework/core/res/ResMgr.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/res/Resources.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvane::PlayStage::testing {
namespace {

class AreaFadeTest : public StageFixture {
protected:
    AreaFadeTest() {
        engine::Resources::Root(engine::Resources::DefaultRoot());
        RegisterGameTypes(engine::ClassRegistry::Global());
    }
    static float Alpha(const Ref<engine::SceneObject>& area, const char* part) {
        // A missing part records a failure and gives -1, so no empty reference is followed. The
        // alpha comes from the drawn material, since the shared one is expected to stay unfaded.
        Ref<engine::Transform> t = area->GetTransform().Find(part);
        EXPECT_TRUE(t) << part;
        return t ? t->Owner().GetComponent<engine::MeshRenderer>()->DrawnMaterial().color.a : -1;
    }
};

// Each effect area, placed as a landing or an explosion places it (met at once, removed after 3 s), fades its disc
// and shell from their own alpha to nothing over that life; the template keeps its look for the next one.
TEST_F(AreaFadeTest, EveryEffectAreaFadesOutOverItsLifeAndTheTemplateKeepsItsLook) {
    for (const char* path : {"Prefab/Stage/Fx/RpgBoom", "Prefab/Stage/Fx/GrenadeBoom", "Prefab/Stage/Fx/MedicalArea"}) {
        SCOPED_TRACE(path);
        Ref<RoleAreaTrigger> pfb = MgrBase::ResMgr::Load<RoleAreaTrigger>(path);
        ASSERT_TRUE(pfb);
        ASSERT_TRUE(pfb->Owner().GetComponent<Mono::AreaFade>());
        EXPECT_FLOAT_EQ(pfb->Owner().GetComponent<Mono::AreaFade>()->fadeTime, 3);
        // The second round would start near 0 instead of 0.5 if the first copy's fade had reached
        // the template's material.
        for (int round = 0; round < 2; ++round) {
            Ref<RoleAreaTrigger> area = MgrBase::ResMgr::Instan(pfb);
            area->SetTriggerOff(0).SetDestory(3);
            const Ref<engine::SceneObject> go(area->Owner());
            StepFrames(1);
            EXPECT_NEAR(Alpha(go, "Disc"), 0.5f, 0.02f) << "round " << round << ": it starts at its own look";
            EXPECT_NEAR(Alpha(go, "Shell"), 0.25f, 0.01f);
            // The frame already stepped is taken off, so the sample falls at 1.5 s of 3: 0.5 x (1
            // - 1.5 / 3) = 0.25 for the disc.
            AdvanceSeconds(1.5 - kDt);
            EXPECT_NEAR(Alpha(go, "Disc"), 0.25f, 0.02f) << "half way";
            EXPECT_NEAR(Alpha(go, "Shell"), 0.125f, 0.01f);
            // This reaches 2.9 s, where an even fade leaves the disc about 0.017; the 0.2 s after
            // it crosses the 3 s end.
            AdvanceSeconds(1.4);
            ASSERT_TRUE(go) << "still there just before its end";
            EXPECT_LT(Alpha(go, "Disc"), 0.05f) << "all but gone (a tenth of its look)";
            EXPECT_LT(Alpha(go, "Shell"), 0.025f);
            AdvanceSeconds(0.2);
            EXPECT_FALSE(go) << "removed at the end of its life";
        }
        Ref<engine::Transform> disc = pfb->GetTransform().Find("Disc");
        ASSERT_TRUE(disc);
        EXPECT_FLOAT_EQ(disc->Owner().GetComponent<engine::MeshRenderer>()->sharedMaterial->color.a, 0.5f)
            << "the template's material is never faded";
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Exception), 0u)
        << ::testing::PrintToString(log.Texts(engine::LogLevel::Error));
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
