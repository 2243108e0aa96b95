/*
 * Measures and places children in equal cells. The width asked for comes from a column count and
 * the height from a row count; the horizontal pass then gives the children their size, and the
 * vertical pass positions them on both axes. A flexible grid derives its rows from the group's
 * current width, so that width has to be settled before heights are measured or cells placed. No
 * counts are kept between calls.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Cells of size that fit in space with spacing between them; at least 1, and "all of them" when a cell takes no
// room at all.
int CellsThatFit(float space, float size, float spacing) {
    if (size + spacing <= 0) return std::numeric_limits<int>::max();
    // The last cell has no gap after it, so one spacing is added to the space: 320 units with
    // cells of 100 and gaps of 10 give 330 / 110 = 3. The 0.001 keeps rounding from losing a cell
    // that fits exactly.
    double fit = std::floor((double(space) + spacing + 0.001) / (double(size) + spacing));
    // Written as a negation so that NaN also ends up as 1.
    if (!(fit >= 1)) return 1;
    return fit >= double(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : int(fit);
}

// Rounds up, so a partly filled line counts: 7 children in lines of 3 need 3 lines.
int CeilDiv(int a, int b) { return b <= 0 ? 0 : (a + b - 1) / b; }

}  // namespace

LayoutSizes GridLayoutGroup::CalculateLayoutInput(int axis) const {
    int count = int(RectChildren().size());
    int fixed = std::max(1, constraintCount);
    if (axis == 0) {
        int minColumns = 1;
        int preferredColumns = 1;
        if (constraint == GridConstraint::FixedColumnCount) {
            minColumns = preferredColumns = fixed;
        } else if (constraint == GridConstraint::FixedRowCount) {
            minColumns = preferredColumns = CeilDiv(count, fixed);
        } else {
            // A flexible grid prefers a roughly square block: 10 children ask for 4 columns, while
            // the minimum stays at one.
            preferredColumns = std::max(1, int(std::ceil(std::sqrt(double(count)))));
        }
        float padding = float(this->padding.Horizontal());
        // There is one gap fewer than columns, hence the spacing taken off: 4 columns of 100 with
        // gaps of 10 ask for 430 plus padding.
        return {padding + (cellSize.x + spacing.x) * float(minColumns) - spacing.x,
                padding + (cellSize.x + spacing.x) * float(preferredColumns) - spacing.x, 0};
    }
    int rows = 1;
    if (constraint == GridConstraint::FixedColumnCount) {
        rows = CeilDiv(count, fixed);
    } else if (constraint == GridConstraint::FixedRowCount) {
        rows = fixed;
    } else {
        float width = Self().Rect().width;
        int columns = CellsThatFit(width - float(padding.Horizontal()), cellSize.x, spacing.x);
        rows = CeilDiv(count, columns);
    }
    float space = float(padding.Vertical()) + (cellSize.y + spacing.y) * float(rows) - spacing.y;
    return {space, space, 0};
}

void GridLayoutGroup::SetLayoutHorizontal() {
    // Anchoring both corners at one point makes the size absolute rather than relative to the
    // parent. The old position stays until the vertical pass replaces it.
    for (RectTransform* child : RectChildren())
        child->Place(Vector2::up, Vector2::up, child->AnchoredPosition(), cellSize);
}

void GridLayoutGroup::SetLayoutVertical() {
    const std::vector<RectTransform*>& children = RectChildren();
    int count = int(children.size());
    // Besides saving work, this keeps the upper bounds of the clamps below from dropping under 1
    // for want of children.
    if (count == 0) return;
    engine::Rect rect = Self().Rect();
    int fixed = std::max(1, constraintCount);
    int cellsX = 1;
    int cellsY = 1;
    if (constraint == GridConstraint::FixedColumnCount) {
        cellsX = fixed;
        cellsY = std::max(1, CeilDiv(count, cellsX));
    } else if (constraint == GridConstraint::FixedRowCount) {
        cellsY = fixed;
        cellsX = std::max(1, CeilDiv(count, cellsY));
    } else {
        cellsX = CellsThatFit(rect.width - float(padding.Horizontal()), cellSize.x, spacing.x);
        cellsY = CellsThatFit(rect.height - float(padding.Vertical()), cellSize.y, spacing.y);
    }
    // Relies on the declaration order of GridCorner: odd values are right, values from 2 up are
    // lower. LowerLeft is 2, giving 0 and 1.
    int cornerX = int(startCorner) % 2;
    int cornerY = int(startCorner) / 2;
    int perMainAxis = 0;
    int actualX = 0;
    int actualY = 0;
    if (startAxis == GridAxis::Horizontal) {
        perMainAxis = cellsX;
        // The aligned block counts cells in use, not cells that would fit: 2 children where 5
        // columns fit make a block 2 columns wide.
        actualX = std::clamp(cellsX, 1, count);
        actualY = std::clamp(cellsY, 1, CeilDiv(count, perMainAxis));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, count);
        actualX = std::clamp(cellsX, 1, CeilDiv(count, perMainAxis));
    }
    float requiredX = float(actualX) * cellSize.x + float(actualX - 1) * spacing.x;
    float requiredY = float(actualY) * cellSize.y + float(actualY - 1) * spacing.y;
    float startX = GetStartOffset(0, requiredX);
    float startY = GetStartOffset(1, requiredY);
    for (int i = 0; i < count; ++i) {
        int x = startAxis == GridAxis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int y = startAxis == GridAxis::Horizontal ? i / perMainAxis : i % perMainAxis;
        // Mirrors within the block, so with 3 columns and a right-hand corner the first child goes
        // to column 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        RectTransform& child = *children[std::size_t(i)];
        SetChildAlongAxis(child, 0, startX + (cellSize.x + spacing.x) * float(x), cellSize.x);
        SetChildAlongAxis(child, 1, startY + (cellSize.y + spacing.y) * float(y), cellSize.y);
    }
}

}  // namespace engine
