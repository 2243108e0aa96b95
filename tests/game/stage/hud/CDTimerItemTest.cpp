/*
 * Tests the displays that follow a CDTimer: an image fill, a slider, and a dial with its length
 * and remaining seconds as text. A display is built on a canvas and given its timer through
 * OnInit; from then on the timer's start, end and kill events show or hide it, and stepping frames
 * moves its count down. The tests also cover starts without a usable length, one display following
 * two timers, and either side being destroyed before the other. OnInit has to come before the
 * timer is set, or the display misses the start.
 */
#include "game/stage/hud/CDTimerItem.h"

#include "tests/engine/ui/UiFixture.h"
#include "game/stage/hud/CDTimerItem_Img.h"
#include "game/stage/hud/CDTimerItem_Second.h"
#include "game/stage/hud/CDTimerItem_Sld.h"
#include "framework/core/timer/CDTimer.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace Orvane::PlayStage::testing {
namespace {

using engine::Ref;

class CDTimerItemTest : public engine::testing::UiFixture {
protected:
    // Seconds per stepped frame. Frame counts in the tests read as tenths of a second, so 5 frames
    // are 0.5 s.
    static constexpr double kDt = 0.1;

    CDTimerItemTest() : canvas(MakeCanvas("HUD")) {}

    // The component sits on the same object as its fill image, so hiding the owner hides the
    // picture too. The item follows no timer until the test calls OnInit.
    Ref<CDTimerItem_Img> MakeImg(const std::string& name = "Cd") {
        engine::Image& fill = MakeImage(name, canvas.GetTransform());
        fill.type = engine::ImageType::Filled;
        Ref<CDTimerItem_Img> item = fill.Owner().AddComponent<CDTimerItem_Img>();
        item->pcsImg = Ref<engine::Image>(fill);
        return item;
    }
    // The two texts are children of the dial image, so they disappear with it when the display is
    // hidden.
    Ref<CDTimerItem_Second> MakeSecond() {
        engine::Image& fill = MakeImage("LockCd", canvas.GetTransform());
        Ref<CDTimerItem_Second> item = fill.Owner().AddComponent<CDTimerItem_Second>();
        item->pcsImg = Ref<engine::Image>(fill);
        item->totleTimeTxt = MakeRect("totle", fill.GetTransform()).Owner().AddComponent<engine::Text>();
        item->timeTxt = MakeRect("time", fill.GetTransform()).Owner().AddComponent<engine::Text>();
        return item;
    }
    float Fill(const Ref<CDTimerItem_Img>& item) const { return item->pcsImg->fillAmount; }
    static bool Shown(const engine::Component& c) { return c.Owner().ActiveSelf(); }

    engine::Canvas& canvas;
};

TEST_F(CDTimerItemTest, ShowsFromTheStartCountsDownItselfAndHidesAtTheEnd) {
    Timer::CDTimer timer;
    Ref<CDTimerItem_Img> item = MakeImg();
    item->OnInit(&timer);
    EXPECT_FALSE(Shown(*item)) << "idle displays are hidden";
    timer.Set(2, true);
    EXPECT_TRUE(Shown(*item));
    EXPECT_FLOAT_EQ(Fill(item), 1);
    EXPECT_FLOAT_EQ(item->totle, 2);
    // 0.5 s off a length of 2 leaves cur at 1.5 and the fill at 1.5 / 2 = 0.75.
    StepFrames(5, kDt);
    EXPECT_NEAR(item->cur, 1.5f, 1e-4f);
    EXPECT_NEAR(Fill(item), 0.75f, 1e-4f);
    // 5 + 16 = 21 frames make 2.1 s, one frame past the end.
    StepFrames(16, kDt);
    EXPECT_FALSE(timer.isRunning());
    EXPECT_FALSE(Shown(*item)) << "hidden by the end";
    timer.Set(2, true);
    StepFrames(1, kDt);
    EXPECT_TRUE(Shown(*item));
    timer.Kill();
    EXPECT_FALSE(Shown(*item)) << "hidden by a kill";
}

TEST_F(CDTimerItemTest, AStartOfNoLengthStaysHiddenWithoutANaNFill) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (float length : {0.0f, -1.0f, nan, inf}) {
        SCOPED_TRACE(length);
        Timer::CDTimer timer;
        Ref<CDTimerItem_Img> item = MakeImg();
        // A marker value that neither a full nor an empty display would have. If it is still there
        // at the end, the display never wrote a fill, so no division by a bad length reached the
        // image.
        item->pcsImg->fillAmount = 0.25f;
        item->OnInit(&timer);
        // The event is raised directly instead of through Set, so NaN and infinity reach the
        // display whatever the timer itself does with them.
        timer.onStart.Raise(length);
        EXPECT_FALSE(Shown(*item));
        StepFrames(2, kDt);
        EXPECT_FALSE(Shown(*item));
        EXPECT_FLOAT_EQ(Fill(item), 0.25f) << "never touched";
    }
    // A running display is hidden by a start of no length rather than left counting an older start.
    Timer::CDTimer timer;
    Ref<CDTimerItem_Img> item = MakeImg();
    item->OnInit(&timer);
    timer.Set(3, true);
    timer.Set(0, true);
    EXPECT_FALSE(Shown(*item));
    StepFrames(3, kDt);
    EXPECT_FALSE(Shown(*item));
    EXPECT_FALSE(std::isnan(Fill(item)));
}

TEST_F(CDTimerItemTest, ADisplayOfTwoTimersRestartsOnEitherStartAndHidesOnEitherStop) {
    Timer::CDTimer own, magazine;
    Ref<CDTimerItem_Img> item = MakeImg();
    item->OnInit(&own);
    item->OnInit(&magazine);
    EXPECT_EQ(item->followedCount(), 2u);
    own.Set(3, true);
    StepFrames(10, kDt);
    // One second of three has passed, so 2 / 3 is left.
    EXPECT_NEAR(Fill(item), 2.0f / 3, 1e-4f);
    magazine.Set(1, true);
    EXPECT_FLOAT_EQ(Fill(item), 1) << "restarted by the other timer";
    EXPECT_FLOAT_EQ(item->totle, 1);
    // 1.1 s runs the magazine timer past its 1 s, while own has used 2.1 of its 3 s and is still
    // running. The display hides even so, since it keeps one count and not one for each timer.
    StepFrames(11, kDt);
    EXPECT_FALSE(magazine.isRunning());
    EXPECT_TRUE(own.isRunning());
    EXPECT_FALSE(Shown(*item)) << "hidden by the end of either";
    own.Set(3, true);
    EXPECT_TRUE(Shown(*item));
    magazine.Kill();  // idle: no kill event
    EXPECT_TRUE(Shown(*item));
    magazine.Set(2, true);
    magazine.Kill();
    EXPECT_FALSE(Shown(*item));
}

TEST_F(CDTimerItemTest, TheSliderFormShowsTheFractionAsItsValue) {
    Timer::CDTimer timer;
    Ref<engine::SceneObject> go = MakeRect("DressCd", canvas.GetTransform()).Owner();
    Ref<engine::Slider> slider = go->AddComponent<engine::Slider>();
    Ref<CDTimerItem_Sld> item = go->AddComponent<CDTimerItem_Sld>();
    item->pcsSld = slider;
    item->OnInit(&timer);
    timer.Set(4, true);
    EXPECT_FLOAT_EQ(slider->Value(), 1);
    StepFrames(10, kDt);
    EXPECT_NEAR(slider->Value(), 0.75f, 1e-4f);
    // With the first 10 frames this makes 4.1 s, just past the length of 4.
    StepFrames(31, kDt);
    EXPECT_FALSE(Shown(*item));
}

TEST_F(CDTimerItemTest, TheSecondsFormShowsALockOnAMinuteDialWithItsLengthAndWholeSecondsLeft) {
    struct Case {
        float length;
        const char* totle;
        float fill;
    };
    // The dial's full circle is 60 s whatever the lock's length, so a start does not fill it: 45 /
    // 60 = 0.75 and 22.5 / 60 = 0.375. That is also why totle is 60 in every case.
    const Case cases[] = {{45, "45", 0.75f}, {60, "60", 1}, {22.5f, "22.5", 0.375f}, {5, "5", 5.0f / 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        Timer::CDTimer timer;
        Ref<CDTimerItem_Second> item = MakeSecond();
        item->OnInit(&timer);
        timer.Set(c.length, true);
        EXPECT_TRUE(Shown(*item));
        EXPECT_EQ(item->totleTimeTxt->text, c.totle);
        EXPECT_FLOAT_EQ(item->totle, 60);
        EXPECT_NEAR(item->pcsImg->fillAmount, c.fill, 1e-5f);
        StepFrames(3, kDt);
        EXPECT_NEAR(item->pcsImg->fillAmount, (c.length - 0.3f) / 60, 1e-4f);
        // Seconds left are cut off, not rounded: 45 becomes 44.7 after three frames and reads
        // "44".
        EXPECT_EQ(item->timeTxt->text, std::to_string(static_cast<int>(c.length - 0.3f)));
    }
    // The last second reads 0, to the end.
    Timer::CDTimer timer;
    Ref<CDTimerItem_Second> item = MakeSecond();
    item->OnInit(&timer);
    timer.Set(3, true);
    // After 2.1 s of 3 there is 0.9 s left, which is cut to 0. Eight more frames leave 0.1 s, and
    // the last two pass the end.
    StepFrames(21, kDt);
    EXPECT_EQ(item->timeTxt->text, "0");
    StepFrames(8, kDt);
    EXPECT_EQ(item->timeTxt->text, "0");
    StepFrames(2, kDt);
    EXPECT_FALSE(Shown(*item));
}

TEST_F(CDTimerItemTest, ADestroyedDisplayLeavesItsTimersAndOneThatOutlivesItsTimerForgetsIt) {
    Timer::CDTimer timer;
    Ref<CDTimerItem_Img> gone = MakeImg("Gone");
    gone->OnInit(&timer);
    EXPECT_EQ(timer.onStart.Count(), 1u);
    engine::Destroy(Ref<engine::SceneObject>(gone->Owner()));
    StepFrames(1, kDt);
    // The counts are unsigned, so a sum of 0 means that no handler is left on any of the three
    // events.
    EXPECT_EQ(timer.onStart.Count() + timer.onEnd.Count() + timer.onKill.Count(), 0u);
    timer.Set(1, true);  // reaches nobody

    auto shortLived = std::make_unique<Timer::CDTimer>();
    Ref<CDTimerItem_Img> item = MakeImg();
    item->OnInit(shortLived.get());
    // The timer goes first here, the reverse of the case above, so the display must drop its
    // pointer when the timer dies.
    shortLived.reset();
    engine::Destroy(Ref<engine::SceneObject>(item->Owner()));
    StepFrames(1, kDt);  // the display's clean-up must not touch the freed timer
    EXPECT_EQ(log.Count(engine::LogLevel::Exception) + log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
