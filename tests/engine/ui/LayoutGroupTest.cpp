#include "engine/ui/LayoutGroup.h"

#include "tests/engine/ui/UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace engine::testing {
namespace {

class LayoutGroupTest : public UiFixture {
protected:
    LayoutGroupTest() : canvas(MakeCanvas("Canvas")) {}

    // A box of the given size with count children of childSize, each made with its pivot at its centre.
    RectTransform& Box(Vector2 size, int count, Vector2 childSize) {
        RectTransform& box = MakeRect("Box", canvas.GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
        for (int i = 0; i < count; ++i)
            MakeRect("Child" + std::to_string(i), box, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, childSize);
        return box;
    }
    // Each child's rectangle in the box's space: x from the left edge, y down from the top edge.
    static std::vector<Rect> Cells(const RectTransform& box) {
        std::vector<Rect> cells;
        Rect outer = box.Rect();
        for (std::size_t i = 0; i < box.ChildCount(); ++i) {
            auto& child = static_cast<RectTransform&>(*box.Child(i));
            Rect r = child.Rect();
            Vector3 p = child.LocalPosition();
            cells.push_back({p.x + r.x - outer.x, outer.yMax() - (p.y + r.yMax()), r.width, r.height});
        }
        return cells;
    }

    Canvas& canvas;
};

TEST_F(LayoutGroupTest, AVerticalGroupStacksFromTheTopWithPaddingAndSpacing) {
    RectTransform& box = Box({300, 400}, 3, {100, 50});
    Ref<VerticalLayoutGroup> group = box.Owner().AddComponent<VerticalLayoutGroup>();
    group->padding = {10, 20, 5, 0};
    group->spacing = 8;
    group->childForceExpandHeight = false;
    group->childForceExpandWidth = false;
    group->childAlignment = TextAnchor::UpperCenter;
    Canvas::ForceUpdateCanvases();
    EXPECT_THAT(Cells(box),
                ::testing::ElementsAre(Rect(95, 5, 100, 50), Rect(95, 63, 100, 50), Rect(95, 121, 100, 50)));

    // Controlling and expanding widths: each child fills the inner width.
    group->childControlWidth = true;
    group->childForceExpandWidth = true;
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(Cells(box)[1], Rect(10, 63, 270, 50));
    // Inactive children take no place.
    box.Child(0)->Owner().SetActive(false);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(Cells(box)[1], Rect(10, 5, 270, 50));
}

TEST_F(LayoutGroupTest, AHorizontalGroupSharesSurplusSpaceAmongExpandingChildren) {
    RectTransform& box = Box({400, 100}, 2, {100, 40});
    Ref<HorizontalLayoutGroup> group = box.Owner().AddComponent<HorizontalLayoutGroup>();
    group->spacing = 20;
    group->childControlWidth = true;
    group->childForceExpandHeight = false;
    group->childAlignment = TextAnchor::MiddleLeft;
    Canvas::ForceUpdateCanvases();
    // Children ask for nothing of their own: the 380 units beside the spacing are shared out evenly.
    EXPECT_THAT(Cells(box), ::testing::ElementsAre(Rect(0, 30, 190, 40), Rect(210, 30, 190, 40)));
    EXPECT_EQ(LayoutUtility::GetPreferredSize(box, 0), 20);
}

TEST_F(LayoutGroupTest, AGridFillsRowsOfCellsAndAFitterSizesTheContentToThem) {
    RectTransform& content = Box({350, 10}, 7, {10, 10});
    content.Pivot({0.5f, 1});
    Ref<GridLayoutGroup> grid = content.Owner().AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 80};
    grid->spacing = {10, 4};
    grid->padding = {5, 5, 6, 6};
    Ref<ContentSizeFitter> fitter = content.Owner().AddComponent<ContentSizeFitter>();
    fitter->verticalFit = FitMode::PreferredSize;
    Canvas::ForceUpdateCanvases();

    // Three cells fit in 350 - 10; seven make three rows.
    std::vector<Rect> cells = Cells(content);
    EXPECT_EQ(cells[0], Rect(5, 6, 100, 80));
    EXPECT_EQ(cells[2], Rect(225, 6, 100, 80));
    EXPECT_EQ(cells[3], Rect(5, 90, 100, 80));
    EXPECT_EQ(cells[6], Rect(5, 174, 100, 80));
    EXPECT_FLOAT_EQ(content.Rect().height, 6 + 3 * 80 + 2 * 4 + 6);

    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 2;
    grid->startCorner = GridCorner::UpperRight;
    Canvas::ForceUpdateCanvases();
    cells = Cells(content);
    EXPECT_EQ(cells[0], Rect(115, 6, 100, 80));  // two columns from the right, the block kept at the left
    EXPECT_EQ(cells[1], Rect(5, 6, 100, 80));
    EXPECT_FLOAT_EQ(content.Rect().height, 6 + 4 * 80 + 3 * 4 + 6);
}

TEST_F(LayoutGroupTest, AFitterSizesATextToItsMeasuredSize) {
    RectTransform& label = MakeRect("Label", canvas.GetTransform());
    Ref<Text> text = label.Owner().AddComponent<Text>();
    text->text = "Hi 你好";
    text->fontSize = 20;
    Ref<ContentSizeFitter> fitter = label.Owner().AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = FitMode::PreferredSize;
    fitter->verticalFit = FitMode::PreferredSize;
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(label.Rect().size(), Vector2(3 * 10 + 2 * 20, 20));

    Text::SetMeasurer([](const Text& t, float) { return Vector2{float(t.text.size()), 7}; });
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(label.Rect().size(), Vector2(9, 7));
    Text::SetMeasurer({});
}

TEST_F(LayoutGroupTest, AFittedGroupMeasuresUncontrolledChildrenByTheirOwnSizesFromTheFirstPass) {
    // A scrolling log's content: a fitted column at the top of its view, holding a fitted text that fills it.
    RectTransform& view = MakeRect("View", canvas.GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {600, 400});
    RectTransform& content = MakeRect("Content", view, {0, 1}, {1, 1}, {}, {0, 0});
    content.Pivot({0, 1});
    Ref<VerticalLayoutGroup> column = content.Owner().AddComponent<VerticalLayoutGroup>();
    column->padding = {0, 0, 5, 5};
    content.Owner().AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    RectTransform& label = MakeRect("Label", content, {0, 0}, {1, 1}, {}, {0, 0});
    Ref<Text> text = label.Owner().AddComponent<Text>();
    text->fontSize = 30;
    label.Owner().AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    Text::SetMeasurer(
        [](const Text& t, float) { return Vector2{100, 30 * float(std::count(t.text.begin(), t.text.end(), '\n'))}; });
    // A child stretched across the row of a group that does not control it keeps its height.
    RectTransform& row = MakeRect("Row", view, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300, 80});
    row.Owner().AddComponent<HorizontalLayoutGroup>()->childForceExpandWidth = false;
    RectTransform& tall = MakeRect("Tall", row, {0, 0}, {0, 1}, {}, {50, 0});

    for (const char* lines : {"a\nb\nc\n", "a\nb\nc\nd\ne\n"}) {
        text->text = lines;
        Canvas::ForceUpdateCanvases();  // one pass: right at once, not a frame later
        float textHeight = 30 * float(std::count(text->text.begin(), text->text.end(), '\n'));
        EXPECT_FLOAT_EQ(content.Rect().height, textHeight + 10) << lines;
        std::vector<Rect> cells = Cells(content);
        EXPECT_EQ(cells[0], Rect(0, 5, 600, textHeight)) << "inside the content, its width kept";
    }
    EXPECT_EQ(Cells(row)[0], Rect(0, 0, 50, 80));
    Text::SetMeasurer({});
}

}  // namespace
}  // namespace engine::testing
