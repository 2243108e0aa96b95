#include "tests/support/EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::testing {
namespace {

// Frames of 1/64 s: sums of them are exact, so times land exactly on tween ends.
constexpr double kFrame = 1.0 / 64.0;

class BlendableColorTest : public EngineFixture {
protected:
    BlendableColorTest() { GetEngine().FrameStep(kFrame); }
    void Run(double seconds) { StepFrames(int(std::lround(seconds / kFrame))); }
};

void ExpectColor(Color actual, Color expected, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

TEST_F(BlendableColorTest, TweensOfOneColourAddTheirChangesUpAndKeepOtherChanges) {
    // Two tweens from white made together, one taking green away in 0.25 s and one blue in 0.5 s: each channel
    // moves as a plain tween of that change alone would, and together they end at red, where plain colour tweens
    // would end at whichever wrote last. A change made by hand meanwhile stays in the colour.
    Ref<SceneObject> owner = SceneObject::Create("Owner");
    Color color = Color::white;
    auto get = [&] { return color; };
    auto set = [&](Color c) { color = c; };
    Tweens::BlendableColor(*owner, get, set, Color(1, 0, 1, 1), 0.25).SetEase(Ease::Linear);
    Tweens::BlendableColor(*owner, get, set, Color(1, 1, 0, 1), 0.5).SetEase(Ease::Linear);
    float green = 1, blue = 1;  // the plain tweens of the same changes
    Tweens::To<float>([&] { return green; }, [&](float v) { green = v; }, 0.0f, 0.25).SetEase(Ease::Linear);
    Tweens::To<float>([&] { return blue; }, [&](float v) { blue = v; }, 0.0f, 0.5).SetEase(Ease::Linear);
    for (int frame = 1; frame <= 40; ++frame) {
        StepFrames(1);
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_NEAR(color.g, green, 1e-4f);
        EXPECT_NEAR(color.b, blue, 1e-4f);
        EXPECT_NEAR(color.r, frame <= 16 ? 1.0f : 0.5f, 1e-4f);
        if (frame == 16) color.r = 0.5f;
    }
    ExpectColor(color, {0.5f, 0, 0, 1}, "after both ended");
}

TEST_F(BlendableColorTest, ATintTweenChangesOnlyItsRendererAndStopsWithIt) {
    Ref<SceneObject> a = SceneObject::Create("A");
    Ref<MeshRenderer> ra = a->AddComponent<MeshRenderer>();
    Ref<SceneObject> b = SceneObject::Create("B");
    Ref<MeshRenderer> rb = b->AddComponent<MeshRenderer>();
    auto shared = std::make_shared<Material>();
    ra->SetMaterial(shared);
    rb->SetMaterial(shared);
    Tweens::BlendableTint(ra, Color::cyan, 0.25).SetEase(Ease::Linear);
    Run(0.25);
    ExpectColor(ra->DrawnMaterial().tint, Color::cyan, "the tweened renderer");
    ExpectColor(rb->DrawnMaterial().tint, Color::white, "the renderer sharing the material before");
    ExpectColor(ra->DrawnMaterial().color, Color::white, "the surface colour");

    Tween back = Tweens::BlendableTint(ra, Color::white, 1);
    Run(0.25);
    Destroy(a);
    StepFrames(2);
    EXPECT_FALSE(back.IsActive()) << "stopped with its destroyed renderer";
    EXPECT_THROW(Tweens::BlendableTint(ra, Color::white, 1), MissingObject);
}

}  // namespace
}  // namespace engine::testing
