#pragma once

#include "engine/reflect/TypeName.h"
#include "engine/ui/LayoutGroup.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <optional>

namespace engine {

enum class FitMode : std::uint8_t {
    Unconstrained,  // the size is left as it is
    MinSize,        // the layout minimum of the object
    PreferredSize,  // the layout preference of the object
};
BOOST_DESCRIBE_ENUM(FitMode, Unconstrained, MinSize, PreferredSize)

// Sizes its own rectangle, keeping its anchors, to what the layout components on its object ask for (a layout
// group's content, a text's measured size; see LayoutUtility): the content of a scroll view grows with its grid.
class ContentSizeFitter : public LayoutController {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    // The size it gives its rectangle along axis (0 horizontal, 1 vertical); none when it leaves that axis alone.
    // A layout group measuring this object asks here, as the fitter runs after the group in a pass.
    std::optional<float> FittedSize(int axis) const;
    bool LayoutInputsChanged() const override {
        return seenHorizontal_ != horizontalFit || seenVertical_ != verticalFit;
    }
    void KeepLayoutInputs() override {
        seenHorizontal_ = horizontalFit;
        seenVertical_ = verticalFit;
    }

private:
    void Fit(int axis);

    FitMode seenHorizontal_ = FitMode::Unconstrained;  // what KeepLayoutInputs saw
    FitMode seenVertical_ = FitMode::Unconstrained;

    BOOST_DESCRIBE_CLASS(ContentSizeFitter, (LayoutController), (horizontalFit, verticalFit), (), ())
};

ENGINE_TYPE_NAME(ContentSizeFitter, "Engine.ContentSizeFitter")

}  // namespace engine
