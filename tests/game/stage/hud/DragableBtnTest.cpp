/*
 * Tests a button that runs an action on a tap and then ignores taps until its cooldown is over. A
 * tap goes through the event system to the button, which starts its own timer when it has a
 * cooldown, and the attached display follows that timer. Further tests cover a cooldown of zero or
 * less, replacing the action, and a second timer, owned by the caller, shown on the same display.
 */
#include "game/stage/hud/DragableBtn.h"

#include "tests/engine/ui/UiFixture.h"
#include "game/stage/hud/CDTimerItem_Img.h"
#include "framework/core/timer/CDTimer.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvane::PlayStage::testing {
namespace {

using engine::Ref;

class DragableBtnTest : public engine::testing::UiFixture {
protected:
    static constexpr double kDt = 0.1;

    // The event system must exist before any Tap, which goes through EventSystem::Current().
    DragableBtnTest() : canvas(MakeCanvas("HUD")) { MakeEventSystem(); }

    // A button as the HUD template has it: image, button, the component and its cooldown display, woken once
    // every field is in place.
    Ref<DragableBtn> MakeButton(float cd, const std::string& name = "jumpBtn") {
        engine::Image& image = MakeImage(name, canvas.GetTransform(), {400, 0}, {160, 160});
        Ref<engine::SceneObject> go(image.Owner());
        go->SetActive(false);
        Ref<engine::Button> button = go->AddComponent<engine::Button>();
        engine::Image& fill = MakeImage("cdTimer", image.GetTransform());
        // The fill lies over the button as its child. With raycasts off it cannot be what a
        // pointer hits in the button's place.
        fill.raycastTarget = false;
        Ref<CDTimerItem_Img> display = fill.Owner().AddComponent<CDTimerItem_Img>();
        display->pcsImg = Ref<engine::Image>(fill);
        Ref<DragableBtn> btn = go->AddComponent<DragableBtn>();
        btn->btn = button;
        btn->cdTimer = display;
        btn->cd = cd;
        go->SetActive(true);
        return btn;
    }
    void Tap(const std::string& name) { engine::EventSystem::Current()->TapObject(name); }
    static bool Shown(const engine::Component& c) { return c.Owner().ActiveSelf(); }

    engine::Canvas& canvas;
    int taps = 0;
};

TEST_F(DragableBtnTest, ACoolingButtonIgnoresTapsUntilItsCooldownEnds) {
    Ref<DragableBtn> btn = MakeButton(1);
    btn->SetOnClick([this] { ++taps; });
    ASSERT_TRUE(btn->timer);
    EXPECT_FALSE(Shown(*btn->cdTimer)) << "idle";
    Tap("jumpBtn");
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(btn->timer->isRunning());
    EXPECT_TRUE(Shown(*btn->cdTimer));
    // Half of the 1 s cooldown, so the next tap is dropped. Six more frames make 1.1 s and the
    // button acts again.
    StepFrames(5, kDt);
    Tap("jumpBtn");
    EXPECT_EQ(taps, 1) << "cooling";
    StepFrames(6, kDt);
    EXPECT_FALSE(Shown(*btn->cdTimer));
    Tap("jumpBtn");
    EXPECT_EQ(taps, 2) << "cooled down";
}

TEST_F(DragableBtnTest, WithoutACooldownEveryTapActsAndTheDisplayIsHidden) {
    for (float cd : {0.0f, -1.0f}) {
        SCOPED_TRACE(cd);
        taps = 0;
        // Gives "fireBtn0" and "fireBtn-1". Tap finds its target by name, so each pass has its
        // own.
        const std::string name = "fireBtn" + std::to_string(static_cast<int>(cd));
        Ref<DragableBtn> btn = MakeButton(cd, name);
        btn->SetOnClick([this] { ++taps; });
        // With no cooldown the button makes no timer at all, so code that uses timer must check it
        // first.
        EXPECT_FALSE(btn->timer);
        EXPECT_FALSE(Shown(*btn->cdTimer));
        Tap(name);
        Tap(name);
        EXPECT_EQ(taps, 2);
        engine::Destroy(Ref<engine::SceneObject>(btn->Owner()));
        StepFrames(1);
    }
}

TEST_F(DragableBtnTest, ANewActionReplacesTheOldAndNoActionStillStartsTheCooldown) {
    Ref<DragableBtn> btn = MakeButton(1);
    Tap("jumpBtn");
    EXPECT_TRUE(btn->timer->isRunning()) << "no action: the cooldown all the same";
    // 1.1 s lets the cooldown from the first tap run out; otherwise the tap below would be ignored
    // and neither counter would move.
    StepFrames(11, kDt);
    int other = 0;
    btn->SetOnClick([this] { ++taps; });
    btn->SetOnClick([&other] { ++other; });
    Tap("jumpBtn");
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(other, 1);
}

TEST_F(DragableBtnTest, AnOutsideTimerShowsOnTheSameDisplay) {
    Ref<DragableBtn> btn = MakeButton(1);
    Timer::CDTimer reload;
    btn->SetTimer(reload);
    // One is the button's own cooldown timer, the other is reload.
    EXPECT_EQ(btn->cdTimer->followedCount(), 2u);
    reload.Set(3, true);
    EXPECT_TRUE(Shown(*btn->cdTimer));
    EXPECT_FLOAT_EQ(btn->cdTimer->totle, 3);
    // The running reload does not block this tap: the button starts its own 1 s timer, and the
    // shared display changes its length from 3 to 1.
    Tap("jumpBtn");
    EXPECT_FLOAT_EQ(btn->cdTimer->totle, 1) << "its own start restarts the count";
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
