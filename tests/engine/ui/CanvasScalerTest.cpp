/*
 * Checks the scale factor a canvas scaler computes for a screen size, through a table of modes,
 * references and match values, then the fixed factor of the constant mode. One scaler serves the
 * whole table; the loop sets the three fields the cases vary, so no case inherits them from the
 * one before.
 */
#include "engine/ui/CanvasScaler.h"

#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine::testing {
namespace {

using CanvasScalerTest = UiFixture;

TEST_F(CanvasScalerTest, TheFactorBlendsWidthAndHeightRatiosInLogSpace) {
    struct Case {
        ScaleMode mode;
        Vector2 reference;
        float match;
        Vector2 screen;
        float factor;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The blend is done on logarithms: ratios 2 and 0.5 at match 0.5 give 1, where a plain average
    // would give 1.25. In the first row the width ratio is 1.4393 and the height ratio 1.44, so
    // the tolerance of 1e-4 is tight enough to tell them apart.
    const Case cases[] = {
        {ScaleMode::ScaleWithScreenSize, {1334, 750}, 1, {1920, 1080}, 1.44f},  // the game: height decides
        {ScaleMode::ScaleWithScreenSize, {1334, 750}, 0, {2668, 1080}, 2},      // width decides
        {ScaleMode::ScaleWithScreenSize, {1000, 500}, 0.5f, {2000, 250}, 1},    // twice as wide, half as high
        {ScaleMode::ScaleWithScreenSize, {1334, 750}, 7, {1334, 1500}, 2},      // match clamped to 1
        {ScaleMode::ScaleWithScreenSize, {0, 750}, 1, {1334, 750}, 1},          // a broken reference: unscaled
        {ScaleMode::ScaleWithScreenSize, {1334, 750}, 1, {0, 0}, 1},
        {ScaleMode::ScaleWithScreenSize, {1334, 750}, nan, {2668, 750}, 2},  // no match: the width
        {ScaleMode::ConstantPixelSize, {1334, 750}, 1, {1920, 1080}, 1},
    };
    CanvasScaler& scaler = *SceneObject::Create("Scaler")->AddComponent<CanvasScaler>();
    for (const Case& c : cases) {
        scaler.uiScaleMode = c.mode;
        scaler.referenceResolution = c.reference;
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.Factor(c.screen), c.factor, 1e-4) << c.reference.x << " " << c.match << " " << c.screen.x;
    }
    scaler.uiScaleMode = ScaleMode::ConstantPixelSize;
    scaler.scaleFactor = 1.5f;
    EXPECT_FLOAT_EQ(scaler.Factor({100, 100}), 1.5f);
    // A factor that is not positive would mirror the canvas, so 1 is used in its place.
    scaler.scaleFactor = -2;
    EXPECT_FLOAT_EQ(scaler.Factor({100, 100}), 1);
}

}  // namespace
}  // namespace engine::testing
