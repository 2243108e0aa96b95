/*
 * Chooses the back end for the demo controls and implements the one that records them. Current
 * prefers the back end a Scope installed, then the ImGui drawer while a layer has a frame open,
 * then the shared recorder. The recorder writes a line for each control and answers from press and
 * answers, or gives the caller's own value back.
 */
#include "framework/app/devtools/DemoGui.h"

#include "framework/app/devtools/DemoGuiImGui.h"
#include "engine/render/ImGuiLayer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

DemoGuiRecorder& DefaultGui() {
    static DemoGuiRecorder recorder;
    return recorder;
}

DemoGuiImGui& WindowGui() {
    static DemoGuiImGui gui;
    return gui;
}

void FinishWindowGui() { WindowGui().Finish(); }

// The window's drawer, closing its ImGui window before each frame of layer is drawn.
DemoGui& WindowGuiOn(engine::ImGuiLayer& layer) {
    static std::uint64_t subscribed = 0;  // id of the layer FinishWindowGui was added to
    // Current runs many times a frame, so the handler is added only when the layer differs from
    // the last one.
    if (subscribed != layer.Id()) {
        subscribed = layer.Id();
        layer.FrameEnding.Add(engine::Delegate<void()>(&FinishWindowGui));
    }
    return WindowGui();
}

}  // namespace

DemoGui* DemoGui::current_ = nullptr;

DemoGui& DemoGui::Current() {
    if (current_ != nullptr) return *current_;
    engine::ImGuiLayer* layer = engine::ImGuiLayer::Current();
    if (layer != nullptr && layer->FrameOpen()) return WindowGuiOn(*layer);
    return DefaultGui();
}

DemoGui::Scope::Scope(DemoGui& gui) : previous_(current_) { current_ = &gui; }
// Scopes must end in reverse order of their start, or current_ is set back to the wrong back end.
DemoGui::Scope::~Scope() { current_ = previous_; }

void DemoGuiRecorder::Write(const char* kind, engine::Rect r, std::string_view text) {
    lines.push_back(fmt::format("{}({:g},{:g},{:g},{:g}){}", kind, r.x, r.y, r.width, r.height, text));
    // Drops the oldest lines in bulk: the 10001st line leaves 5001.
    if (lines.size() > 10000) lines.erase(lines.begin(), lines.begin() + 5000);  // a headless run never reads them
}

const DemoGuiRecorder::Answer* DemoGuiRecorder::Find(engine::Rect rect) const {
    // The first answer in the list wins when several lie within 0.01 of the control's top edge.
    for (const Answer& a : answers)
        if (std::abs(a.y - rect.y) < 0.01f) return &a;
    return nullptr;
}

bool DemoGuiRecorder::Button(engine::Rect rect, std::string_view caption) {
    Write("Button", rect, caption);
    // The empty test keeps a button without a caption from counting as pressed when nothing is
    // scripted. Clearing press then lets only the first button with that caption react.
    if (press.empty() || press != caption) return false;
    press.clear();
    return true;
}

void DemoGuiRecorder::Box(engine::Rect rect, std::string_view caption) { Write("Box", rect, caption); }
void DemoGuiRecorder::Label(engine::Rect rect, std::string_view text) { Write("Label", rect, text); }

std::string DemoGuiRecorder::TextField(engine::Rect rect, const std::string& value) {
    Write("TextField", rect, value);
    const Answer* a = Find(rect);
    return a ? a->text : value;
}

bool DemoGuiRecorder::Toggle(engine::Rect rect, bool value) {
    Write("Toggle", rect, value ? "on" : "off");
    const Answer* a = Find(rect);
    return a ? a->toggle : value;
}

float DemoGuiRecorder::HorizontalSlider(engine::Rect rect, float value, float min, float max) {
    Write("Slider", rect, fmt::format("{:g}[{:g},{:g}]", value, min, max));
    const Answer* a = Find(rect);
    // std::clamp needs its bounds in order, so reversed limits are sorted: from 10 to 0, an answer
    // of 12 gives 10. Without an answer the value is returned unclamped.
    return a ? std::clamp(a->slider, std::min(min, max), std::max(min, max)) : value;
}

engine::Vector2 DemoGuiRecorder::BeginScrollView(engine::Rect show, engine::Vector2 position, engine::Rect content) {
    Write("BeginScroll", show,
          fmt::format("content({:g},{:g},{:g},{:g})", content.x, content.y, content.width, content.height));
    return position;
}

void DemoGuiRecorder::EndScrollView() { lines.push_back("EndScroll"); }
