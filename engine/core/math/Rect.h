#pragma once

#include "engine/core/math/Vector2.h"

#include <boost/describe.hpp>

namespace engine {

// An axis-aligned 2D rectangle: position (x, y) of its minimum corner and its size. In UI space y grows upwards.
// Width or height may be negative; then xMin() > xMax() and the queries take an allowInverse flag.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    static const Rect zero;

    // --- edges (setting one edge keeps the opposite one where it was) ---
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    void xMin(float v) {
        float right = xMax();
        x = v;
        width = right - v;
    }
    void yMin(float v) {
        float top = yMax();
        y = v;
        height = top - v;
    }
    void xMax(float v) { width = v - x; }
    void yMax(float v) { height = v - y; }

    // --- placement ---
    constexpr Vector2 position() const { return {x, y}; }
    void position(Vector2 p) {
        x = p.x;
        y = p.y;
    }
    constexpr Vector2 size() const { return {width, height}; }
    void size(Vector2 s) {
        width = s.x;
        height = s.y;
    }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Moves the rectangle, keeping its size.
    void center(Vector2 c) {
        x = c.x - width * 0.5f;
        y = c.y - height * 0.5f;
    }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }

    // --- queries ---
    // Half-open: the minimum edges are inside, the maximum edges are not, so tiled rectangles share no point.
    // With allowInverse, a negative width or height counts as the same rectangle flipped.
    bool Contains(Vector2 point, bool allowInverse = false) const;
    // True when the interiors meet; rectangles that only touch along an edge do not overlap.
    bool Overlaps(Rect other, bool allowInverse = false) const;

    // Exact: a rectangle is a layout result, not a computed approximation.
    friend constexpr bool operator==(Rect, Rect) = default;
};
BOOST_DESCRIBE_STRUCT(Rect, (), (x, y, width, height))

inline constexpr Rect Rect::zero{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace engine
