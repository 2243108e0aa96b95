/*
 * Checks the arithmetic that ties anchors, pivot, anchored position and size to a local rectangle
 * and a place in the parent. Each test builds a small tree under a 1000 x 500 panel, changes one
 * thing, and reads the results straight back with no canvas update, so the values must be brought
 * up to date on reading. The conversion is tested both ways: from anchored values to positions,
 * and from positions set through the Transform calls back to anchored values.
 */
#include "engine/ui/RectTransform.h"

#include "tests/engine/ui/UiFixture.h"
#include "engine/reflect/FieldList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

namespace engine::testing {
namespace {

class RectTransformTest : public UiFixture {
protected:
    // A 1000 x 500 panel centred on a root canvas at the game's screen.
    RectTransform& Panel() {
        // Makes a new canvas on each call, so a test calls this once and keeps the reference. The
        // panel's edges lie at x = -500 and 500, y = -250 and 250 in its own space, and the
        // expected numbers below start from these.
        Canvas& canvas = MakeCanvas("Canvas");
        return MakeRect("Panel", canvas.GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {1000, 500});
    }
};

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangleInItsParent) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        Rect rect;              // local
        Vector2 localPosition;  // in the panel, whose centre is its origin
    };
    // The size adds to the span between the anchors: stretched, 1000 - 20 by 500 - 40 gives 980 x
    // 460. The position counts from the anchors: the top-right corner is at (500, 250), less 10
    // each way makes (490, 240). The local rectangle is measured from the pivot, so a pivot at (1,
    // 1) puts all of it at negative coordinates.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {-50, -50, 100, 100}, {0, 0}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {-490, -230, 980, 460}, {0, 0}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100}, {-200, -100, 200, 100}, {490, 240}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 50}, {0, 0, 50, 50}, {-490, -230}},
        {"bar along the bottom", {0.25f, 0}, {0.75f, 0}, {0.5f, 0}, {0, 5}, {0, 40}, {-250, 0, 500, 40}, {0, -245}},
        {"pivot off the anchors", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 60}, {0, -60, 100, 60}, {0, 0}},
    };
    RectTransform& panel = Panel();
    for (const Case& c : cases) {
        RectTransform& rect = MakeRect(c.what, panel);
        rect.Pivot(c.pivot);
        rect.Place(c.anchorMin, c.anchorMax, c.position, c.size);
        EXPECT_EQ(rect.Rect(), c.rect) << c.what;
        EXPECT_THAT(Vector2(rect.LocalPosition()), NearVec2(c.localPosition)) << c.what;
        EXPECT_THAT(rect.AnchoredPosition(), NearVec2(c.position)) << c.what;
    }
}

TEST_F(RectTransformTest, ChildrenFollowTheirAnchorsWhenTheParentResizes) {
    RectTransform& panel = Panel();
    RectTransform& corner = MakeRect("Corner", panel, {1, 1}, {1, 1}, {-10, -10}, {20, 20});
    RectTransform& fill = MakeRect("Fill", panel, {0, 0}, {1, 1}, {}, {});
    RectTransform& inner = MakeRect("Inner", fill, {0, 0}, {1, 0}, {0, 10}, {0, 20});

    // The panel's top-right corner moves to (200, 100), which puts the child at (190, 90) with its
    // anchored position unchanged.
    panel.SizeDelta({400, 200});
    EXPECT_THAT(Vector2(corner.LocalPosition()), NearVec2({190, 90}));
    EXPECT_THAT(corner.AnchoredPosition(), NearVec2({-10, -10}));
    EXPECT_EQ(fill.Rect(), Rect(-200, -100, 400, 200));
    // Two levels down: the new width must pass through the stretched fill, which was not itself
    // touched.
    EXPECT_EQ(inner.Rect().width, 400);
    // The world position below follows at once, through the plain transform too.
    EXPECT_THAT(Vector2(inner.Position() - panel.Position()), NearVec2({0, -90}));
}

TEST_F(RectTransformTest, MovesThroughThePlainTransformBecomeTheAnchoredPosition) {
    RectTransform& panel = Panel();
    RectTransform& corner = MakeRect("Corner", panel, {1, 1}, {1, 1}, {-10, -10}, {20, 20});
    corner.LocalPosition({100, 50, 7});  // the Transform API, as tweens and placing helpers use it
    // The anchor is at (500, 250), so a local (100, 50) lies 400 to the left of it and 200 below.
    EXPECT_THAT(corner.AnchoredPosition(), NearVec2({-400, -200}));
    EXPECT_FLOAT_EQ(corner.LocalZ(), 7);
    panel.SizeDelta({600, 300});  // and the anchor still holds
    // The anchor is now at (300, 150), and the offset of (-400, -200) taken from the move is
    // applied to it.
    EXPECT_THAT(Vector2(corner.LocalPosition()), NearVec2({-100, -50}));

    // A world position goes the same way: on the panel's centre the child is (-300, -150) from its
    // anchor.
    corner.Position(panel.Position());
    EXPECT_THAT(corner.AnchoredPosition(), NearVec2({-300, -150}));
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPlaceOrTheAnchoredValues) {
    RectTransform& panel = Panel();
    RectTransform& left = MakeRect("Left", panel, {0, 0.5f}, {0, 0.5f}, {100, 0}, {200, 100});
    RectTransform& right = MakeRect("Right", panel, {1, 0.5f}, {1, 0.5f}, {-100, 0}, {200, 100});
    RectTransform& item = MakeRect("Item", left, {0, 0}, {0, 0}, {10, 10}, {20, 20});
    Vector3 world = item.Position();

    // With true the world place stays and the anchored position is worked out again. The item is
    // at x = -490 in the panel and the new parent's centre at 400, so it is 890 left of that
    // centre, or 790 left of the parent's bottom-left corner.
    item.SetParent(Ref<Transform>(right), true);
    EXPECT_THAT(item.Position(), NearVec3(world));
    EXPECT_THAT(item.AnchoredPosition(), NearVec2({-790, 10}));

    item.SetParent(Ref<Transform>(left), false);  // keeps its anchored values, so its place in the new parent
    // The move back kept the (-790, 10) from above, so the starting offset has to be set again.
    item.AnchoredPosition({10, 10});
    item.SetParent(Ref<Transform>(right), false);
    EXPECT_THAT(item.AnchoredPosition(), NearVec2({10, 10}));
    // The parents are the same size, so equal anchored values mean an equal offset from the
    // centre: -100 + 10 and -50 + 10.
    EXPECT_THAT(Vector2(item.Position() - right.Position()), NearVec2({-90, -40}));
}

TEST_F(RectTransformTest, OffsetsAndEdgeInsetsSetTheCornersFromTheAnchors) {
    RectTransform& panel = Panel();
    RectTransform& rect = MakeRect("Rect", panel, {0, 0}, {1, 1}, {}, {});
    rect.OffsetMin({10, 20});
    rect.OffsetMax({-30, -40});
    // The margins come off the panel's size: 1000 - 10 - 30 and 500 - 20 - 40.
    EXPECT_EQ(rect.Rect().size(), Vector2(960, 440));
    EXPECT_THAT(rect.OffsetMin(), NearVec2({10, 20}));
    EXPECT_THAT(rect.OffsetMax(), NearVec2({-30, -40}));
    std::array<Vector3, 4> corners;
    rect.GetWorldCorners(corners);
    // Corner 0 is the bottom-left, 1 lies on the top edge and 2 is the top-right.
    EXPECT_THAT(corners[0] - panel.Position(), NearVec3(Vector3{-490, -230, 0}));
    EXPECT_THAT(corners[2] - panel.Position(), NearVec3(Vector3{470, 210, 0}));

    rect.SetInsetAndSizeFromParentEdge(RectEdge::Top, 15, 60);
    EXPECT_FLOAT_EQ(rect.Rect().height, 60);
    rect.GetWorldCorners(corners);
    // The inset is measured inwards from the parent's edge, so the top lies 15 below 250.
    EXPECT_NEAR(corners[1].y - panel.Position().y, 250 - 15, 1e-3);

    // The rectangle was stretched across the panel, so a width of 300 is not the same as a size
    // delta of 300; the call has to allow for the anchors' span.
    rect.SetSizeWithCurrentAnchors(RectAxis::Horizontal, 300);
    EXPECT_FLOAT_EQ(rect.Rect().width, 300);
}

TEST_F(RectTransformTest, ACopyOfTheFieldsKeepsTheAnchoredPlaceUnderAnotherParent) {
    // What cloning does: the described fields copied onto a new object, which then goes under its parent.
    RectTransform& panel = Panel();
    RectTransform& small = MakeRect("Small", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300, 300});
    RectTransform& original = MakeRect("Original", panel, {1, 1}, {1, 1}, {-20, -20}, {40, 40});
    RectTransform& copy = MakeRect("Copy", panel);
    FieldList::Of<RectTransform>().CopyFields(original, copy);
    // The copy writes the fields without going through the setters, so the transform must be told
    // that what it worked out before is stale.
    copy.MarkDirty();
    copy.SetParent(Ref<Transform>(small), false);
    EXPECT_THAT(copy.AnchoredPosition(), NearVec2({-20, -20}));
    // The corner of the smaller parent is at (150, 150), less 20 each way. A copied local position
    // would have given (480, 230), the original's place in the panel.
    EXPECT_THAT(Vector2(copy.LocalPosition()), NearVec2({130, 130}));
}

}  // namespace
}  // namespace engine::testing
