#pragma once

#include <boost/describe/enum.hpp>

#include <cstdint>

namespace engine {

// Where content sits in a box: texts in their rect, children in a layout group. Members run row by row from the top
// left, so member % 3 is the column (left, centre, right) and member / 3 the row (upper, middle, lower).
enum class TextAnchor : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
BOOST_DESCRIBE_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                    LowerCenter, LowerRight)

}  // namespace engine
