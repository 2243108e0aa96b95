/*
 * Point and overlap tests on rectangles; with allowInverse both first turn negative sizes
 * positive, so the same edge comparisons serve either orientation.
 */
#include "engine/core/math/Rect.h"

namespace engine {

namespace {

// The same rectangle with a non-negative size.
Rect Ordered(Rect r) {
    if (r.width < 0) {
        // The corner must move before the sign flips: x 5, width -3 becomes x 2, width 3.
        r.x += r.width;
        r.width = -r.width;
    }
    if (r.height < 0) {
        r.y += r.height;
        r.height = -r.height;
    }
    return r;
}

}  // namespace

bool Rect::Contains(Vector2 point, bool allowInverse) const {
    Rect r = allowInverse ? Ordered(*this) : *this;
    return point.x >= r.xMin() && point.x < r.xMax() && point.y >= r.yMin() && point.y < r.yMax();
}

bool Rect::Overlaps(Rect other, bool allowInverse) const {
    Rect a = allowInverse ? Ordered(*this) : *this;
    Rect b = allowInverse ? Ordered(other) : other;
    return b.xMax() > a.xMin() && b.xMin() < a.xMax() && b.yMax() > a.yMin() && b.yMin() < a.yMax();
}

}  // namespace engine
