#pragma once

#include "engine/core/FrameHooks.h"
#include "engine/ui/TouchPointer.h"
#include "engine/ui/UiScreen.h"

#include <functional>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace engine {

class Engine;

struct WindowOptions {
    std::string title = "Orvane";
    int width = UiScreen::kDefaultWidth;
    int height = UiScreen::kDefaultHeight;
    bool hidden = false;  // tests and screenshots draw without showing anything
    bool resizable = true;
    bool vsync = true;
};

// An SDL2 window with an OpenGL 3.3 core context, and the bridge from its events to the game:
// - keys and mouse to Input, the left button also as a touch to the event system (TouchPointer, installed as
//   Input's listener while the window lives, unless another listener was there first);
// - focus gained / lost to Engine::ApplicationFocus, minimised / restored to Engine::ApplicationPause, close to
//   Engine::Quit (at the end of the frame when it arrives during one);
// - size changes to Screen.
// One window at a time; main thread only.
class Window {
public:
    // Failure, naming SDL's reason, when there is no display or no OpenGL 3.3 core context.
    explicit Window(WindowOptions options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // --- drawing surface ---
    // Size in pixels of what OpenGL draws into (the window's inside).
    int DrawableWidth() const;
    int DrawableHeight() const;
    void MakeCurrent();
    void Swap();

    // --- events ---
    // Handles every pending event as above.
    void PollEvents();
    // Adds a Render hook that polls the events after the frame is drawn, so that what arrives reaches the next
    // frame. Attach the renderer first. Usage when already attached.
    void Attach(Engine& engine);
    void Detach();
    bool CloseRequested() const { return closeRequested_; }
    // Shows every polled event to tap before the game handles it (the immediate-mode GUI); empty: none.
    void EventTap(std::function<void(const SDL_Event&)> tap) { tap_ = std::move(tap); }

    SDL_Window* Handle() const { return window_; }
    void* GlContext() const { return context_; }  // SDL_GLContext

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    Engine* engine_ = nullptr;
    HookId hook_ = 0;
    TouchPointer touch_;
    std::function<void(const SDL_Event&)> tap_;
    bool closeRequested_ = false;
    bool minimised_ = false;
};

}  // namespace engine
