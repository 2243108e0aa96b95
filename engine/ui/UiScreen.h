#pragma once

#include "engine/core/math/Vector2.h"

namespace engine {

// The size of the screen the UI lays out on, in pixels: the window's drawable size, set by the window when it opens
// or resizes; in headless runs the default or what a test sets. Screen points have their origin at the bottom-left
// corner, x right, y up.
// NOTE: process-wide, like the one screen it stands for; a test that changes it puts it back (see Scope).
class UiScreen {
public:
    static constexpr int kDefaultWidth = 1334;
    static constexpr int kDefaultHeight = 750;

    static int Width() { return width_; }
    static int Height() { return height_; }
    static Vector2 Size() { return {float(width_), float(height_)}; }
    // InvalidArgument unless both are positive.
    static void SetSize(int width, int height);

    // Sets a size for as long as it lives, then puts the previous one back.
    class Scope {
    public:
        Scope(int width, int height) : width_(UiScreen::Width()), height_(UiScreen::Height()) {
            SetSize(width, height);
        }
        ~Scope() { SetSize(width_, height_); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        int width_;
        int height_;
    };

private:
    static inline int width_ = kDefaultWidth;
    static inline int height_ = kDefaultHeight;
};

}  // namespace engine
