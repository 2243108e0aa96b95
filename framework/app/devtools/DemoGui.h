#pragma once

#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"

#include <string>
#include <string_view>
#include <vector>

// The immediate-mode controls the option demo panel draws with, one call per control per GUI pass. Rects are
// screen pixels, y down from the top. The current back end is the one a DemoGui::Scope installs (a test's scripted
// recorder); without one, the Dear ImGui drawer (DemoGuiImGui) while a window draws ImGui (engine::ImGuiLayer),
// and otherwise a process-wide recorder (headless runs). Frame-loop thread only.
class DemoGui {
public:
    virtual ~DemoGui() = default;

    virtual engine::Vector2 ScreenSize() const = 0;
    virtual void FontSize(int size) = 0;  // of buttons, labels and text fields from now on
    // True in the pass in which the button was pressed.
    virtual bool Button(engine::Rect rect, std::string_view caption) = 0;
    virtual void Box(engine::Rect rect, std::string_view caption) = 0;
    virtual void Label(engine::Rect rect, std::string_view text) = 0;
    virtual std::string TextField(engine::Rect rect, const std::string& value) = 0;
    virtual bool Toggle(engine::Rect rect, bool value) = 0;
    virtual float HorizontalSlider(engine::Rect rect, float value, float min, float max) = 0;
    // A scroll view showing content through show; returns the new scroll position.
    virtual engine::Vector2 BeginScrollView(engine::Rect show, engine::Vector2 position, engine::Rect content) = 0;
    virtual void EndScrollView() = 0;

    static DemoGui& Current();

    // Installs a back end for its lifetime, putting the previous one back after.
    class Scope {
    public:
        explicit Scope(DemoGui& gui);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        DemoGui* previous_;
    };

private:
    static DemoGui* current_;
};

// A back end that writes each control as a line and answers from a script: the button to press in the next pass,
// slider values and text entries by the rect's top edge. For tests, and for a headless run (presses nothing).
class DemoGuiRecorder : public DemoGui {
public:
    engine::Vector2 screen{1334, 750};
    std::vector<std::string> lines;  // "Kind(x,y,w,h)caption" per control, in drawing order
    std::string press;               // caption of the button pressed in the next pass; consumed by it
    struct Answer {
        float y;  // the control's rect.y
        float slider = 0;
        std::string text;
        bool toggle = false;
    };
    std::vector<Answer> answers;  // a control with an answer returns it instead of its value

    engine::Vector2 ScreenSize() const override { return screen; }
    void FontSize(int size) override { fontSize = size; }
    bool Button(engine::Rect rect, std::string_view caption) override;
    void Box(engine::Rect rect, std::string_view caption) override;
    void Label(engine::Rect rect, std::string_view text) override;
    std::string TextField(engine::Rect rect, const std::string& value) override;
    bool Toggle(engine::Rect rect, bool value) override;
    float HorizontalSlider(engine::Rect rect, float value, float min, float max) override;
    engine::Vector2 BeginScrollView(engine::Rect show, engine::Vector2 position, engine::Rect content) override;
    void EndScrollView() override;

    int fontSize = 0;

private:
    void Write(const char* kind, engine::Rect rect, std::string_view text);
    const Answer* Find(engine::Rect rect) const;
};
