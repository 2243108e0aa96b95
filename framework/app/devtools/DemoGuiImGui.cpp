/*
 * Turns control calls into ImGui widgets at fixed screen positions. The first control of a frame
 * opens one host window, and each later one reuses it. Widgets that take input get an id from a
 * counter that restarts with the frame. Between BeginScrollView and EndScrollView, origin_ shifts
 * the rects so that callers keep using content coordinates. Finish has to close the window before
 * the frame is rendered.
 */
#include "framework/app/devtools/DemoGuiImGui.h"

#include <imgui.h>

#include <algorithm>
#include <string>
#include <vector>

engine::Vector2 DemoGuiImGui::ScreenSize() const {
    ImVec2 size = ImGui::GetIO().DisplaySize;
    return {size.x, size.y};
}

float DemoGuiImGui::Scale() const {
    return std::max(1, fontSize_) / ImGui::GetFontSize() * ImGui::GetIO().FontGlobalScale;
}

void DemoGuiImGui::EnsureWindow() {
    int frame = ImGui::GetFrameCount();
    // The frame number marks the first control. Restarting ids_ there gives the nth control the
    // same id each frame, so ImGui keeps its focus and drag state while the drawing order holds.
    if (frame == frame_) return;
    frame_ = frame;
    ids_ = 0;
    open_ = true;
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    ImGui::SetNextWindowBgAlpha(0);
    ImGui::Begin("##DemoOption", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoBackground);
}

void DemoGuiImGui::Finish() {
    if (!open_) return;
    // A GUI callback that failed inside a scroll view never closed it.
    if (inScroll_) EndScrollView();
    ImGui::End();
    open_ = false;
}

void DemoGuiImGui::Place(engine::Rect rect) const {
    ImGui::SetCursorScreenPos({rect.x + origin_.x, rect.y + origin_.y});
    ImGui::SetNextItemWidth(rect.width);
}

bool DemoGuiImGui::Button(engine::Rect rect, std::string_view caption) {
    EnsureWindow();
    Place(rect);
    ImGui::PushID(++ids_);
    // ImGui::Button needs a terminated string, which a string_view does not promise.
    std::string text(caption);
    ImGui::SetWindowFontScale(Scale());
    bool pressed = ImGui::Button(text.c_str(), {rect.width, rect.height});
    ImGui::PopID();
    return pressed;
}

void DemoGuiImGui::Box(engine::Rect rect, std::string_view caption) {
    EnsureWindow();
    // Goes straight to the draw list, so a box takes no id and no input.
    ImDrawList* draw = ImGui::GetWindowDrawList();
    ImVec2 a{rect.x + origin_.x, rect.y + origin_.y};
    ImVec2 b{a.x + rect.width, a.y + rect.height};
    draw->AddRectFilled(a, b, IM_COL32(0, 0, 0, 96));
    if (!caption.empty())
        draw->AddText(a, IM_COL32(255, 255, 255, 255), caption.data(), caption.data() + caption.size());
}

void DemoGuiImGui::Label(engine::Rect rect, std::string_view text) {
    EnsureWindow();
    Place(rect);
    ImGui::SetWindowFontScale(Scale());
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
}

std::string DemoGuiImGui::TextField(engine::Rect rect, const std::string& value) {
    EnsureWindow();
    Place(rect);
    ImGui::PushID(++ids_);
    // A buffer with room to type: the field's text and 256 bytes more.
    std::vector<char> buffer(value.size() + 257, '\0');
    std::copy(value.begin(), value.end(), buffer.begin());
    ImGui::InputText("##text", buffer.data(), buffer.size());
    ImGui::PopID();
    // The text ends at the first NUL, so a value holding one comes back cut there.
    return std::string(buffer.data());
}

bool DemoGuiImGui::Toggle(engine::Rect rect, bool value) {
    EnsureWindow();
    Place(rect);
    ImGui::PushID(++ids_);
    ImGui::Checkbox("##toggle", &value);
    ImGui::PopID();
    return value;
}

float DemoGuiImGui::HorizontalSlider(engine::Rect rect, float value, float min, float max) {
    EnsureWindow();
    Place(rect);
    ImGui::PushID(++ids_);
    ImGui::SliderFloat("##slider", &value, min, max);
    ImGui::PopID();
    return value;
}

engine::Vector2 DemoGuiImGui::BeginScrollView(engine::Rect show, engine::Vector2, engine::Rect content) {
    // NOTE: the child window keeps its own scroll position between frames (the user scrolls it); it is reported
    // back, so the caller's copy follows it.
    EnsureWindow();
    // origin_ is not added here: show is in screen coordinates.
    ImGui::SetCursorScreenPos({show.x, show.y});
    ImGui::PushID(++ids_);
    ImGui::BeginChild("##scroll", {show.width, show.height}, false, ImGuiWindowFlags_NoBackground);
    ImGui::SetCursorPos({0, 0});
    ImGui::Dummy({content.width, content.height});  // the scrolled extent
    ImVec2 at = ImGui::GetWindowPos();
    engine::Vector2 scroll{ImGui::GetScrollX(), ImGui::GetScrollY()};
    // With the child at y 100 and scrolled by 30, origin_.y is 70, so a control at content y 40
    // lands at 110.
    origin_ = {at.x - scroll.x, at.y - scroll.y};  // controls inside are placed in content coordinates
    inScroll_ = true;
    return scroll;
}

void DemoGuiImGui::EndScrollView() {
    if (!inScroll_) return;
    // The id was pushed on the parent window's stack, so the child must end before PopID.
    ImGui::EndChild();
    ImGui::PopID();
    inScroll_ = false;
    origin_ = {};
}
