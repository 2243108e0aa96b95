/*
 * Checks floating texts that are lent from a pool, rise for a set time and go back. The tests
 * compare the pool's idle and lent counts with the state of the shown text as time advances,
 * including more texts than the pool starts with and a rise of no length.
 */
#include "framework/app/widgets/RiseText.h"

#include "tests/support/EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUiTypes.h"

#include <gtest/gtest.h>

namespace {

using engine::Ref;

class RiseTextTest : public engine::testing::EngineFixture {
protected:
    RiseTextTest() {
        // Has to come before any RiseText is built, since the pool is filled with clones in its
        // constructor.
        engine::RegisterUiTypes(engine::ClassRegistry::Global());  // texts are cloned by their registered names
        Ref<engine::SceneObject> parent = engine::SceneObject::CreateWith<engine::RectTransform>("hud");
        tpl = engine::SceneObject::CreateWith<engine::RectTransform>("rise",
                                                                     Ref<engine::Transform>(parent->GetTransform()))
                  ->AddComponent<engine::Text>();
    }
    Ref<engine::Text> tpl;
};

TEST_F(RiseTextTest, TextsComeFromAPoolOfFiveRiseAndGoBack) {
    RiseText rise(tpl, 0.5f, 100);
    EXPECT_EQ(rise.Pool().IdleCount(), 5);
    EXPECT_FALSE(tpl->Owner().ActiveSelf());  // the template under its parent is hidden
    Ref<engine::Text> a = rise.Show("+1");
    EXPECT_EQ(a->text, "+1");
    EXPECT_TRUE(a->Owner().ActiveSelf());
    EXPECT_EQ(a->GetTransform().Parent(), tpl->GetTransform().Parent());
    // Half of the 0.5 s rise; only a height between the ends is required, whatever the easing.
    AdvanceSeconds(0.25);
    float midway = a->GetTransform().LocalPosition().y;
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 100);
    AdvanceSeconds(0.3);
    EXPECT_FALSE(a->Owner().ActiveSelf());
    // Back at the origin, so the next use does not start at the height of the last.
    EXPECT_EQ(a->GetTransform().LocalPosition(), (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(rise.Pool().IdleCount(), 5);
}

TEST_F(RiseTextTest, MoreThanFiveAtOnceGrowThePool) {
    RiseText rise(tpl, 1, 50);
    for (int i = 0; i < 7; ++i) rise.Show();
    // Five were ready and two more were made on demand.
    EXPECT_EQ(rise.Pool().LentCount(), 7);
    AdvanceSeconds(1.1);
    // The two extra texts are kept, so the pool does not shrink back to five.
    EXPECT_EQ(rise.Pool().IdleCount(), 7);
}

TEST_F(RiseTextTest, WithOnlyATemplateATextGoesBackAfterItsZeroLengthRise) {
    RiseText rise(tpl);
    Ref<engine::Text> a = rise.Show();
    StepFrames(2);
    EXPECT_FALSE(a->Owner().ActiveSelf());
    EXPECT_EQ(rise.Pool().IdleCount(), 5);
}

TEST_F(RiseTextTest, ANoneTemplateFailsClearly) { EXPECT_THROW(RiseText(Ref<engine::Text>{}), engine::MissingObject); }

}  // namespace
