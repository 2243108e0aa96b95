#pragma once

#include "framework/app/devtools/DemoGui.h"

// The demo panel's controls drawn with Dear ImGui, as widgets placed at their rects in one borderless, transparent
// full-screen window.
// WARNING: draws into the current ImGui frame: call it only while one is open, and Finish before the frame is
// rendered. The windowed run's engine::ImGuiLayer does both (DemoGui::Current hands this drawer out while it lives
// and finishes it as the layer's frame ends); a test driving its own ImGui context does them itself.
class DemoGuiImGui : public DemoGui {
public:
    // Closes the window the frame's controls went into, and a scroll view left open (nothing when none was drawn).
    void Finish();

    engine::Vector2 ScreenSize() const override;
    void FontSize(int size) override { fontSize_ = size; }
    bool Button(engine::Rect rect, std::string_view caption) override;
    void Box(engine::Rect rect, std::string_view caption) override;
    void Label(engine::Rect rect, std::string_view text) override;
    std::string TextField(engine::Rect rect, const std::string& value) override;
    bool Toggle(engine::Rect rect, bool value) override;
    float HorizontalSlider(engine::Rect rect, float value, float min, float max) override;
    engine::Vector2 BeginScrollView(engine::Rect show, engine::Vector2 position, engine::Rect content) override;
    void EndScrollView() override;

private:
    // Opens the full-screen window on the first control of a frame.
    void EnsureWindow();
    void Place(engine::Rect rect) const;
    float Scale() const;

    int fontSize_ = 13;
    int frame_ = -1;
    bool open_ = false;
    int ids_ = 0;               // control ids within the frame, in drawing order
    engine::Vector2 origin_{};  // of the scroll view being drawn; zero outside one
    bool inScroll_ = false;
};
