/*
 * Checks the static access to the current follow camera: which instance is returned as rigs come
 * and go, and when the pitch is measured or taken from the cache.
 */
#include "framework/app/widgets/FollowCamera.h"

#include "tests/support/EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/math/Quaternion.h"

#include <gtest/gtest.h>

namespace {

using engine::Ref;

class FollowCameraTest : public engine::testing::EngineFixture {
protected:
    Ref<FollowCamera> Rig(const char* name, float pitch) {
        Ref<engine::SceneObject> o = engine::SceneObject::Create(name);
        o->GetTransform().Rotation(engine::Quaternion::Euler({pitch, 0, 0}));
        return o->AddComponent<FollowCamera>();
    }
};

TEST_F(FollowCameraTest, ADestroyedInstanceIsFoundAgainAmongTheLoadedObjects) {
    // Both rigs stay alive, so there is one to fall back on when the second is destroyed.
    Ref<FollowCamera> first = Rig("first", 30);
    Ref<FollowCamera> second = Rig("second", 45);
    EXPECT_EQ(FollowCamera::Instance(), second);  // the last to wake
    EXPECT_NEAR(FollowCamera::Pitch(), 45, 1e-3f);
    second->GetTransform().Rotation(engine::Quaternion::Euler({10, 0, 0}));
    EXPECT_NEAR(FollowCamera::Pitch(), 45, 1e-3f);  // cached

    engine::Destroy(Ref<engine::SceneObject>(second->Owner()));
    StepFrames(1);
    EXPECT_EQ(FollowCamera::Instance(), first);
    // The cached 45 must go with its rig, otherwise the first rig would report it in place of its
    // own 30.
    EXPECT_NEAR(FollowCamera::Pitch(), 30, 1e-3f);  // measured again

    engine::Destroy(Ref<engine::SceneObject>(first->Owner()));
    StepFrames(1);
    EXPECT_FALSE(FollowCamera::Instance());
    EXPECT_THROW(FollowCamera::Pitch(), engine::MissingObject);
}

TEST_F(FollowCameraTest, APitchOfZeroIsReadOnEveryCall) {
    // A pitch of 0 does not stick as a cached value, so the turn to 20 shows at once, unlike the
    // turn from 45 to 10 in the test above.
    Ref<FollowCamera> rig = Rig("rig", 0);
    EXPECT_EQ(FollowCamera::Pitch(), 0);
    rig->GetTransform().Rotation(engine::Quaternion::Euler({20, 0, 0}));
    EXPECT_NEAR(FollowCamera::Pitch(), 20, 1e-3f);
}

}  // namespace
