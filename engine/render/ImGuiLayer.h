#pragma once

#include "engine/core/Event.h"

#include <cstdint>

union SDL_Event;
struct ImGuiContext;

namespace engine {

class Window;

// Dear ImGui in a window: the ImGui context with its SDL2 (events, mouse, keys) and OpenGL 3 (drawing) back ends.
// The OpenGL renderer of the window owns one and drives it once a frame:
// - the window's events reach it as they are polled;
// - Draw, after the scene and UI passes, closes the frame the OnGUI callbacks drew into and draws it on top;
// - NewFrame, once the picture is shown, opens the frame the next OnGUI callbacks draw into.
// NOTE: OnGUI runs after the Render hooks, so what it draws is shown with the next frame's picture (one frame
// late); a frame is open from construction on, so code may ask ImGui for the screen size at any time.
// One layer at a time (ImGui's context is process-wide); main thread only, with the window's context current.
class ImGuiLayer {
public:
    // Failure when a layer already exists or the back ends do not start on this driver.
    explicit ImGuiLayer(Window& window);
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    // The living layer; null when there is none (headless runs, tests without a window).
    static ImGuiLayer* Current() { return current_; }
    // Counts layers made in this process, from 1, so that a subscriber can tell a new layer from a gone one.
    std::uint64_t Id() const { return id_; }

    // --- the frame ---
    // Closes the open frame and draws it into the bound framebuffer over what is there.
    void Draw();
    // Opens the frame the next GUI callbacks draw into (closing an open one undrawn).
    void NewFrame();
    bool FrameOpen() const { return frameOpen_; }
    // Raised just before the open frame closes (drawn or not): code that opened ImGui windows across several calls
    // closes them here. A failing handler is logged; the frame closes anyway.
    Event<> FrameEnding;

    // --- input ---
    // NOTE: the game sees every event too; ImGui taking the mouse does not keep it from the event system.
    void ProcessEvent(const SDL_Event& event);

private:
    // Raises FrameEnding, closes what was left open, then renders the frame or ends it undrawn.
    void CloseFrame(bool render);

    static inline ImGuiLayer* current_ = nullptr;
    static inline std::uint64_t made_ = 0;

    Window& window_;
    ImGuiContext* context_ = nullptr;
    std::uint64_t id_ = 0;
    bool frameOpen_ = false;
};

}  // namespace engine
