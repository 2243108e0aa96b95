/*
 * Checks the flat list of draw items that is built from the canvases in the scene: their order,
 * their grouping into batches, and the colour, geometry and clip each carries. A test builds a UI
 * tree with the fixture's helpers, calls Build, directly or through DrawOrder, and then reads
 * items, batches, vertices and runs from the one list. The list does not follow the scene by
 * itself, so a change to a canvas shows only after another Build.
 */
#include "engine/ui/UiDrawList.h"

#include "tests/engine/ui/UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

class UiDrawListTest : public UiFixture {
protected:
    // Rebuilds the list before reading it, so each call reflects the scene as it is now.
    std::vector<std::string> DrawOrder() {
        list.Build();
        std::vector<std::string> names;
        for (const UiDrawItem& item : list.Items()) names.push_back(item.graphic->Owner().Name());
        return names;
    }
    // Searches what the last Build left, so build first. The first item of that name wins, which
    // is why the tests give their objects distinct names.
    const UiDrawItem& ItemOf(const std::string& name) {
        for (const UiDrawItem& item : list.Items())
            if (item.graphic->Owner().Name() == name) return item;
        throw MissingKey(name);
    }

    UiDrawList list;
};

TEST_F(UiDrawListTest, BatchesRunFromCameraCanvasesUpToTheHighestOverlay) {
    Ref<SceneObject> cameraObject = SceneObject::Create("UICamera");
    TestCamera& camera = *cameraObject->AddComponent<TestCamera>();
    Canvas& world = MakeCanvas("CameraCanvas", 100, RenderMode::ScreenSpaceCamera, &camera);
    Canvas& high = MakeCanvas("High", 5);
    Canvas& low = MakeCanvas("Low", 0);
    MakeImage("W", world.GetTransform());
    MakeImage("H", high.GetTransform());
    Image& panel = MakeImage("L1", low.GetTransform());
    MakeImage("L1a", panel.GetTransform());
    Image& lifted = MakeImage("Lifted", panel.GetTransform());
    MakeImage("L2", low.GetTransform());
    // A canvas on an image inside Low takes that image and its children out of Low's batch once it
    // overrides the sorting.
    Ref<Canvas> lift = lifted.Owner().AddComponent<Canvas>();
    lift->overrideSorting = true;
    lift->sortingOrder = 7;
    MakeImage("LiftedChild", lifted.GetTransform());

    // The camera canvas comes first although its order of 100 is the highest; the overlays follow
    // by order: Low 0, High 5, Lifted 7.
    EXPECT_THAT(DrawOrder(), ElementsAre("W", "L1", "L1a", "L2", "H", "Lifted", "LiftedChild"));
    ASSERT_EQ(list.Batches().size(), 4u);
    const UiDrawBatch& first = list.Batches()[0];
    EXPECT_EQ(first.mode, RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(first.uiCamera, &camera);
    EXPECT_EQ(first.camera, &camera);
    EXPECT_EQ(list.Batches()[3].canvas, lift.Get());
    EXPECT_EQ(list.Batches()[3].sortingOrder, 7);
    EXPECT_EQ(list.Batches()[3].itemCount, 2u);

    // Nested canvases come and go at run time.
    lift->Enabled(false);
    // Without its own canvas the image falls back to its place in the tree, after L1a and before
    // L2.
    EXPECT_THAT(DrawOrder(), ElementsAre("W", "L1", "L1a", "Lifted", "LiftedChild", "L2", "H"));
    // 9 is above High's 5, so everything under Low now moves behind H, while the camera canvas
    // stays in front of both.
    low.sortingOrder = 9;
    EXPECT_THAT(DrawOrder(), ElementsAre("W", "H", "L1", "L1a", "Lifted", "LiftedChild", "L2"));
}

TEST_F(UiDrawListTest, ItemsCarryTheirFinalColourGeometryAndClip) {
    Canvas& canvas = MakeCanvas("Canvas");
    Image& panel = MakeImage("Panel", canvas.GetTransform(), {-200, 0}, {400, 300});
    Ref<CanvasGroup> group = panel.Owner().AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    panel.color = Color(1, 0, 0, 0.8f);
    panel.Tint(Color(0.5f, 1, 1, 1));
    panel.Owner().AddComponent<Mask>()->showMaskGraphic = false;
    MakeImage("Inside", panel.GetTransform(), {0, 0}, {600, 100});
    Image& hidden = MakeImage("Hidden", panel.GetTransform());
    hidden.color = Color::clear;
    Ref<Text> label = MakeRect("Label", canvas.GetTransform()).Owner().AddComponent<Text>();
    label->text = "开始<b>!</b>";

    EXPECT_THAT(DrawOrder(), ElementsAre("Inside", "Label"));  // the mask graphic hides, a clear colour draws nothing
    const UiDrawItem& item = ItemOf("Inside");
    EXPECT_EQ(item.kind, UiDrawKind::Mesh);
    // The group's alpha reaches the child, but the panel's own colour and tint do not.
    EXPECT_EQ(item.color, Color(1, 1, 1, 0.5f));
    EXPECT_TRUE(item.clipped);
    // The panel's centre is at 667 - 200 = 467 across and 375 up; half its size is taken off to
    // get the corner.
    EXPECT_EQ(item.clipScreen, Rect(467 - 200, 375 - 150, 400, 300));
    ASSERT_EQ(item.indexCount, 6u);
    // Overlay vertices are screen pixels.
    Vector3 first = list.Vertices()[list.Indices()[item.firstIndex]].position;
    EXPECT_THAT(first, NearVec3({467 - 300, 375 - 50, 0}));
    // The rect is in the image's own space around its centre and keeps the full 600 although the
    // mask is only 400 wide.
    EXPECT_EQ(item.rect, Rect(-300, -50, 600, 100));

    const UiDrawItem& text = ItemOf("Label");
    EXPECT_EQ(text.kind, UiDrawKind::Text);
    EXPECT_EQ(text.text, label.Get());
    EXPECT_FALSE(text.clipped);
    ASSERT_EQ(text.runCount, 2u);
    EXPECT_EQ(list.Runs()[text.firstRun].text, "开始");
    EXPECT_TRUE(list.Runs()[text.firstRun + 1].bold);
    EXPECT_FLOAT_EQ(list.Batches()[0].scaleFactor, 1);
}

TEST_F(UiDrawListTest, NestedClipsIntersectOnTheScreen) {
    UiScreen::SetSize(2668, 1500);  // twice the reference: clips are in screen pixels
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& outer = MakeRect("Outer", canvas.GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
    outer.Owner().AddComponent<RectMask2D>();
    RectTransform& inner = MakeRect("Inner", outer, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {200, 100});
    inner.Owner().AddComponent<RectMask2D>();
    MakeImage("Deep", inner);
    list.Build();
    const UiDrawItem& item = ItemOf("Deep");
    ASSERT_TRUE(item.clipped);
    // At scale 2 the outer mask spans x 1134 to 1534 and y 550 to 950, the inner one x 1334 to
    // 1734 and y 650 to 850. They share 200 x 200 pixels from (1334, 650).
    EXPECT_EQ(item.clipScreen, Rect(1334, 750 - 100, 200, 200));
}

}  // namespace
}  // namespace engine::testing
