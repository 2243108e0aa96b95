#pragma once

#include "engine/core/math/Vector2.h"
#include "engine/reflect/TypeName.h"
#include "engine/ui/LayoutGroup.h"

#include <boost/describe.hpp>

#include <cstdint>

namespace engine {

enum class GridCorner : std::uint8_t { UpperLeft, UpperRight, LowerLeft, LowerRight };
BOOST_DESCRIBE_ENUM(GridCorner, UpperLeft, UpperRight, LowerLeft, LowerRight)

enum class GridAxis : std::uint8_t { Horizontal, Vertical };
BOOST_DESCRIBE_ENUM(GridAxis, Horizontal, Vertical)

enum class GridConstraint : std::uint8_t {
    Flexible,          // as many cells in a row (or column) as fit
    FixedColumnCount,  // constraintCount columns
    FixedRowCount,     // constraintCount rows
};
BOOST_DESCRIBE_ENUM(GridConstraint, Flexible, FixedColumnCount, FixedRowCount)

// Places the children in a grid of equal cells, cellSize each and spacing apart, filled from startCorner along
// startAxis (row by row for Horizontal). The block of cells sits in the group's rectangle by the alignment. The
// group asks for the width of its columns and the height of its rows (a size fitter can size a scroll view's
// content with it).
class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{};
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;  // taken as at least 1

    LayoutSizes CalculateLayoutInput(int axis) const override;
    // Sizes the cells.
    void SetLayoutHorizontal() override;
    // Places the cells, both ways, once the group's width is known.
    void SetLayoutVertical() override;
    bool LayoutInputsChanged() const override { return LayoutGroup::LayoutInputsChanged() || !(seen_ == Inputs()); }
    void KeepLayoutInputs() override {
        LayoutGroup::KeepLayoutInputs();
        seen_ = Inputs();
    }

private:
    struct Seen {
        Vector2 cellSize, spacing;
        GridCorner startCorner = GridCorner::UpperLeft;
        GridAxis startAxis = GridAxis::Horizontal;
        GridConstraint constraint = GridConstraint::Flexible;
        int constraintCount = 0;
        bool operator==(const Seen&) const = default;
    };
    Seen Inputs() const { return {cellSize, spacing, startCorner, startAxis, constraint, constraintCount}; }
    Seen seen_;  // what KeepLayoutInputs saw

public:
    BOOST_DESCRIBE_CLASS(GridLayoutGroup, (LayoutGroup),
                         (cellSize, spacing, startCorner, startAxis, constraint, constraintCount), (), ())
};

ENGINE_TYPE_NAME(GridLayoutGroup, "Engine.GridLayoutGroup")

}  // namespace engine
