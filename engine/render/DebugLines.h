#pragma once

#include "engine/core/math/Color.h"
#include "engine/core/math/Vector3.h"

#include <cstddef>
#include <span>
#include <vector>

namespace engine {

// World-space lines drawn over the scene for one frame: developer aids such as gizmos. Code adds them during a
// frame; the OpenGL renderer draws them through every screen camera that sees the default layer, after the opaque
// meshes and depth-tested against them, then empties the list (every renderer empties it each frame).
// Process-wide; main thread only.
class DebugLines {
public:
    struct Line {
        Vector3 from;
        Vector3 to;
        Color color;
    };

    // Lines beyond this many in one frame are dropped (with one warning a frame): a runaway loop must not eat memory
    // when nothing draws or clears them.
    static constexpr std::size_t kMaxLines = 1 << 18;

    static DebugLines& Global();

    void Add(Vector3 from, Vector3 to, Color color);
    // The frame's lines in the order added; valid until the next Add or Clear.
    std::span<const Line> Lines() const { return lines_; }
    void Clear();

    // True while a renderer that draws the lines lives: without one, adding them only costs.
    static bool Drawn() { return drawers_ > 0; }
    // Counted by the renderers that draw the lines, from construction to destruction.
    static void AddDrawer() { ++drawers_; }
    static void RemoveDrawer() { --drawers_; }

private:
    static inline int drawers_ = 0;

    std::vector<Line> lines_;  // capacity kept across frames
    bool warned_ = false;
};

}  // namespace engine
