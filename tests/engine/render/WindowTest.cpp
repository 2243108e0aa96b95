/*
 * Pushes made-up SDL events into the real queue for a window attached to the engine, and checks
 * what arrives as application callbacks, polled input and UI clicks. The tests push events and
 * then step frames. The queue is polled after a frame's drawing, so input pushed before a step can
 * be read only in the step after it, while focus, pause and quit callbacks are there after a
 * single step. The listener writes to a list owned by the fixture, so the engine has to quit
 * before the fixture goes.
 */
#include "tests/engine/render/GlFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::testing {
namespace {

// Writes into the test's list, which outlives the objects a quit destroys.
struct AppListener : Behaviour {
    std::vector<std::string>* calls = nullptr;
    void OnApplicationFocus(bool focused) override { calls->push_back(focused ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { calls->push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { calls->push_back("quit"); }
};

class WindowTest : public GlFixture {
protected:
    void SetUp() override {
        GlFixture::SetUp();
        // A skip raised in the base SetUp returns only from that function, so without this check
        // the lines below would still run.
        if (IsSkipped()) return;
        window->Attach(GetEngine());
        SceneObject::Create("Listener")->AddComponent<AppListener>()->calls = &calls;
        // Pumping moves what the window system has pending into SDL's queue, where the flush can
        // drop it. Without the pump, a focus event from opening could arrive later and end up in
        // `calls`.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // what the window system said on opening
    }
    void TearDown() override {
        // Quit now, while the list the listener writes to is still there.
        if (!IsSkipped()) GetEngine().Quit();
        // Input is reached through static calls, and a test here presses a key and never lets it
        // go, so that state could carry over into the next test.
        Input::Reset();
        GlFixture::TearDown();
    }

    // Takes window coordinates with y counted down from the top. Every type but motion fills the
    // button part of the event union, so pass only motion, button down or button up.
    void PushMouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.windowID = SDL_GetWindowID(window->Handle());
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
            e.button.windowID = SDL_GetWindowID(window->Handle());
        }
        // SDL copies the event into its queue, so the local may go out of scope.
        SDL_PushEvent(&e);
    }

    void PushWindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.windowID = SDL_GetWindowID(window->Handle());
        SDL_PushEvent(&e);
    }

    std::vector<std::string> calls;
};

TEST_F(WindowTest, FocusMinimiseAndCloseReachBehavioursAsFocusPauseAndQuit) {
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);  // said twice, paused once
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    StepFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    calls.clear();
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    StepFrames(1);
    EXPECT_TRUE(window->CloseRequested());
    EXPECT_TRUE(GetEngine().IsShutDown()) << "the close arrived during the frame and quit at its end";
    // The close gives one "quit" and no blur or pause before it. TearDown calls Quit again on the
    // engine that is already shut down.
    EXPECT_EQ(calls, (std::vector<std::string>{"quit"}));
}

TEST_F(WindowTest, KeysAndMouseReachInputWithScreenPointsFromTheBottomLeft) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_a;
    key.key.windowID = SDL_GetWindowID(window->Handle());
    SDL_PushEvent(&key);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 30;
    press.button.y = 50;  // from the top
    press.button.windowID = key.key.windowID;
    SDL_PushEvent(&press);
    StepFrames(1);  // polled after this frame's drawing: counts for the next
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
    StepFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    // The one A press also drives the axis to its negative end.
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Only y is turned over: 50 down from the top is kHeight - 50 up from the bottom, while x
    // stays 30.
    EXPECT_EQ(Input::MousePosition(), Vector2(30, kHeight - 50));
}

TEST_F(WindowTest, LeftMouseButtonTapsTheUiAsATouch) {
    SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    Ref<SceneObject> canvas = SceneObject::CreateWith<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<GraphicRaycaster>();
    Ref<SceneObject> button = SceneObject::CreateWith<RectTransform>("Button", Ref<Transform>(canvas->GetTransform()));
    // With a pivot in the middle and one canvas unit to a pixel, 100 by 60 around (160, 100)
    // covers x 110 to 210 and y 70 to 130. The press and the release at (165, 102) both fall on
    // it, and (10, 10) is well clear.
    static_cast<RectTransform&>(button->GetTransform()).Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 60});
    button->AddComponent<Image>();
    int clicks = 0;
    button->AddComponent<Button>()->onClick.Add([&] { ++clicks; });
    StepFrames(1);

    PushMouse(SDL_MOUSEBUTTONDOWN, 160, 100);  // the window's centre, on the button
    // A move of 5 by 2 pixels between press and release must still end as a click.
    PushMouse(SDL_MOUSEMOTION, 165, 102);
    PushMouse(SDL_MOUSEBUTTONUP, 165, 102);
    StepFrames(2);  // polled after the first frame's drawing, handled in the second one's updates
    EXPECT_EQ(clicks, 1);

    PushMouse(SDL_MOUSEBUTTONDOWN, 10, 10);  // beside it
    PushMouse(SDL_MOUSEBUTTONUP, 10, 10);
    StepFrames(2);
    // The count stays at 1, so the second tap neither reached the button nor repeated the first
    // click.
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::testing
