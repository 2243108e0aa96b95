#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "tests/engine/render/GlFixture.h"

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
        if (IsSkipped()) return;
        Input::Reset();
        window->Attach(GetEngine());
        SceneObject::Create("Listener")->AddComponent<AppListener>()->calls = &calls;
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);   // what the window system said on opening
    }
    void TearDown() override { Input::Reset(); }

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
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);   // said twice, paused once
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    StepFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    calls.clear();
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    StepFrames(1);
    EXPECT_TRUE(window->CloseRequested());
    EXPECT_TRUE(GetEngine().IsShutDown()) << "the close arrived during the frame and quit at its end";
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
    press.button.y = 50;   // from the top
    press.button.windowID = key.key.windowID;
    SDL_PushEvent(&press);
    StepFrames(1);   // polled after this frame's drawing: counts for the next
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
    StepFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), Vector2(30, kHeight - 50));
}

}  // namespace
}  // namespace engine::testing
