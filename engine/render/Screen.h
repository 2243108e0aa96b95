#pragma once

namespace engine {

// Size of the surface the game is shown on, in pixels: the window's drawable size, or the size a headless run
// pretends to have. The renderer in use sets it; before any, it is 1334 x 750, the game's reference layout.
class Screen {
public:
    static constexpr int kDefaultWidth = 1334;
    static constexpr int kDefaultHeight = 750;

    static int Width() { return width_; }
    static int Height() { return height_; }
    // InvalidArgument unless both are at least 1.
    static void Size(int width, int height);

private:
    static inline int width_ = kDefaultWidth;
    static inline int height_ = kDefaultHeight;
};

}  // namespace engine
