/*
 * Opens an SDL window with its OpenGL context and turns SDL's events into calls on Input, UiScreen
 * and the current Engine. The constructor acquires video, window and context in that order, and
 * the destructor gives them back in reverse. PollEvents does the translating, either called
 * directly or from the Render hook that Attach installs. Positions and sizes leave here in
 * drawable pixels, which can differ from SDL's window points on a high-density display.
 */
#include "engine/render/Window.h"

#include "engine/base/Failure.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <fmt/format.h>

namespace engine {

namespace {

// Letters and digits are mapped by their distance from the first one, so KeyCode must keep A to Z
// and Alpha0 to Alpha9 consecutive: SDLK_c - SDLK_a is 2, which gives KeyCode::A + 2. Keys without
// an entry become KeyCode::None.
KeyCode ToKeyCode(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    switch (key) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_LALT: return KeyCode::LeftAlt;
        default: return KeyCode::None;
    }
}

// SDL's mouse buttons (1 left, 2 middle, 3 right) as the engine numbers them (0 left, 1 right, 2 middle).
int ToButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        // PollEvents drops a negative button, so extra mouse buttons do not reach Input.
        default: return -1;
    }
}

}  // namespace

Window::Window(WindowOptions options) {
    // Checked before SDL is started, so this throw has nothing to undo.
    if (options.width < 1 || options.height < 1)
        throw InvalidArgument(fmt::format("window: size [{} x {}] is empty", options.width, options.height));
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw Failure(fmt::format("window: no video ({})", SDL_GetError()));
    // SDL reads these attributes when the window and its context are created, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (!window_) {
        // The reason is copied first, since the clean-up calls below may replace SDL's error text.
        std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw Failure(fmt::format("window: can not be opened ({})", reason));
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        std::string reason = SDL_GetError();
        // The destructor does not run for a constructor that throws, so what was acquired so far
        // is released by hand.
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw Failure(fmt::format("window: no OpenGL 3.3 core context ({})", reason));
    }
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    // A listener that is already installed stays; the destructor makes the matching check before
    // it clears anything.
    if (Input::Listener() == nullptr) Input::Listener(&touch_);
    // Gives UiScreen its first size; later ones come from SDL_WINDOWEVENT_SIZE_CHANGED in
    // PollEvents.
    UiScreen::SetSize(DrawableWidth(), DrawableHeight());
    // glGetString needs a current context, which SDL_GL_CreateContext has left in place.
    Log::Info("window: {} x {}, {} on {}", DrawableWidth(), DrawableHeight(),
              reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

Window::~Window() {
    // The hook's lambda holds this, so it has to go before the window does.
    Detach();
    // Input holds a plain pointer to touch_, which dies with this object; a listener installed by
    // someone else is left alone.
    if (Input::Listener() == &touch_) Input::Listener(nullptr);
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::DrawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // At least 1 even when SDL reports 0, so that a caller can divide by the result.
    return std::max(w, 1);
}

int Window::DrawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return std::max(h, 1);
}

void Window::MakeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

void Window::Swap() { SDL_GL_SwapWindow(window_); }

void Window::PollEvents() {
    // Asked anew for each event that needs it, and null without an engine, so a close request is
    // still recorded in closeRequested_ when no engine exists.
    auto engine = [] { return Engine::Exists() ? &Engine::Current() : nullptr; };
    // Mouse positions come top-down in window points; the game's screen points are bottom-up drawable pixels.
    int windowW = 1, windowH = 1;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    // Pixels per window point: a window 800 points wide with 1600 drawable pixels gives 2.
    const float scaleX = static_cast<float>(DrawableWidth()) / static_cast<float>(std::max(windowW, 1));
    const float scaleY = static_cast<float>(DrawableHeight()) / static_cast<float>(std::max(windowH, 1));
    auto screenPoint = [&](int x, int y) {
        // Flips y after scaling: with 1200 drawable pixels in height and a scale of 2, y = 100
        // becomes 1200 - 200 = 1000, and the top edge, y = 0, becomes 1200.
        return Vector2(static_cast<float>(x) * scaleX,
                       static_cast<float>(DrawableHeight()) - static_cast<float>(y) * scaleY);
    };
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // The tap only watches: whatever it does with the event, the handling below still runs.
        if (tap_) tap_(event);
        switch (event.type) {
            case SDL_QUIT:
                closeRequested_ = true;
                if (Engine* e = engine()) e->Quit();
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        closeRequested_ = true;
                        if (Engine* e = engine()) e->Quit();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        if (Engine* e = engine()) e->ApplicationFocus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        if (Engine* e = engine()) e->ApplicationFocus(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        // minimised_ lets each pause through once, however often SDL repeats the
                        // event.
                        if (!minimised_) {
                            minimised_ = true;
                            if (Engine* e = engine()) e->ApplicationPause(true);
                        }
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_SHOWN:
                        // Several events can end the minimised state, and SHOWN also comes when a
                        // window first appears; without this check the engine would get a resume
                        // with no pause before it.
                        if (minimised_) {
                            minimised_ = false;
                            if (Engine* e = engine()) e->ApplicationPause(false);
                        }
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED: UiScreen::SetSize(DrawableWidth(), DrawableHeight()); break;
                    default: break;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Repeats that the system sends for a held key are skipped, so Input sees one
                // press and one release.
                if (event.key.repeat == 0) Input::KeyEvent(ToKeyCode(event.key.keysym.sym), event.type == SDL_KEYDOWN);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (int button = ToButton(event.button.button); button >= 0)
                    Input::MouseDown(screenPoint(event.button.x, event.button.y), button);
                break;
            case SDL_MOUSEBUTTONUP:
                if (int button = ToButton(event.button.button); button >= 0)
                    Input::MouseUp(screenPoint(event.button.x, event.button.y), button);
                break;
            case SDL_MOUSEMOTION: Input::MouseMove(screenPoint(event.motion.x, event.motion.y)); break;
            default: break;
        }
    }
}

void Window::Attach(Engine& engine) {
    // A second hook would overwrite hook_, and the first could then no longer be removed.
    if (engine_) throw Usage("window: already attached to an engine; Detach first");
    engine_ = &engine;
    hook_ = engine.AddHook(HookPoint::Render, [this] { PollEvents(); });
}

void Window::Detach() {
    if (!engine_) return;
    // engine_ may point to an engine that is already gone, so it is only compared here and used
    // once it proves to be the current one.
    if (Engine::Exists() && &Engine::Current() == engine_) engine_->RemoveHook(hook_);
    engine_ = nullptr;
    hook_ = 0;
}

}  // namespace engine
