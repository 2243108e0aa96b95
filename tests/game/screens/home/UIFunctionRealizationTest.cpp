/*
 * Exercises the static helpers behind the home screens: the saved camp, role and skin, the
 * next-day state, text splitting and the home configuration, models shown in the UI, panel slides
 * and the fragment bar, and also the task runner. The saved-value tests write preferences or set
 * the clock, call a helper, then compare its result with what the store holds afterwards. Much of
 * the state is static (the configuration, the close-slide flag, the current camp, role and skin),
 * so the fixture resets part of it and the tables of saved values empty the store before each
 * case. Slides, bars and tasks move on only when a test steps frames or advances time, so those
 * amounts are part of what is checked.
 */
#include "game/screens/home/UIFunctionRealization.h"

#include "tests/game/screens/support/HomeScreensFixture.h"
#include "game/screens/home/IEMgr.h"
#include "game/screens/home/ModelFromPath.h"
#include "game/shell/data/UINumericalValueControl.h"
#include "engine/base/Failure.h"
#include "engine/core/math/Quaternion.h"
#include "engine/render/MeshFilter.h"
#include "engine/res/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace Orvane::testing {
namespace {

using engine::Ref;
using engine::SceneObject;

class UIFunctionRealizationTest : public HomeScreensFixture {
protected:
    // The configuration pointer is emptied so that a test sees only what its own ReadJsonInit call
    // produced, and the flag is lowered so that the slide test can watch it rise.
    UIFunctionRealizationTest() {
        LoadShippedConfig();
        UIFunctionRealization::allJson = nullptr;
        UIFunctionRealization::isPanelCloseAnimatorBlock = false;
    }
    // The pointer is static and would outlive the test, handing its configuration, perhaps the
    // empty one of the missing-file test, to whichever fixture comes next.
    ~UIFunctionRealizationTest() override { UIFunctionRealization::allJson = nullptr; }

    // Direct access to the store, where keys carry a suffix for their type: GetBoolData("Stored")
    // reads "Stored_B", whole numbers end in "_I" and texts in "_S".
    engine::PrefStore& Prefs() { return GetEngine().Prefs(); }
};

// ==== saved camp, role and skin ====

TEST_F(UIFunctionRealizationTest, SkinSetDefaultLoadsTheSavedChoiceOrTheDefault) {
    struct Case {
        const char* saved;  // nullptr: nothing saved
        const char* campBefore;
        const char* path;  // after "Prefab/Home/Role/Skin/"
        const char* camp;
        const char* skin;
        const char* stored;
        std::size_t errors;
    };
    // The second row shows two sources at work: a camp that is already set ("H") is kept, while
    // the path still follows the saved text and gives E1001. With no camp set, the saved one is
    // taken, as in the third row. The damaged rows each break one thing: the form, the number of
    // parts, the camp, the role or the skin.
    const Case cases[] = {
        {nullptr, "", "E1001/default", "E", "default", "E|1001|default", 0},
        {"E|1001|default", "H", "E1001/default", "H", "default", "E|1001|default", 0},
        {"H|1001|1002", "", "H1001/1002", "H", "1002", "H|1001|1002", 0},
        // Damaged texts: the default, stored, and one error.
        {"garbage", "", "E1001/default", "E", "default", "E|1001|default", 1},
        {"E|1001", "", "E1001/default", "E", "default", "E|1001|default", 1},
        {"X|1001|default", "", "E1001/default", "E", "default", "E|1001|default", 1},
        {"E|9999|default", "", "E1001/default", "E", "default", "E|1001|default", 1},
        {"E|1001|../../Config/config", "", "E1001/default", "E", "default", "E|1001|default", 1},
        {"E|1001|nope", "", "E1001/default", "E", "default", "E|1001|default", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved ? c.saved : "(nothing)");
        // Without this the text stored by the row before would still be there, and a row after a
        // damaged one would start from the repaired choice.
        Prefs().DeleteAll();
        log.Clear();
        if (c.saved) Prefs().SetString("roleSkin_S", c.saved);
        UINumericalValueControl::atPresentCamp = c.campBefore;
        // The folder is the camp letter joined to the role number, then the skin: "H|1001|1002"
        // gives "H1001/1002".
        EXPECT_EQ(UIFunctionRealization::SkinSetDefault(), std::string("Prefab/Home/Role/Skin/") + c.path);
        EXPECT_EQ(UINumericalValueControl::atPresentCamp, c.camp);
        EXPECT_EQ(UINumericalValueControl::atPresentRole, "1001");
        EXPECT_EQ(UINumericalValueControl::atPresentSkin, c.skin);
        EXPECT_EQ(Prefs().GetString("roleSkin_S"), c.stored);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.errors);
    }
}

TEST_F(UIFunctionRealizationTest, InitialJudgeCampTakesTheSavedCampAndSavesNothing) {
    UIFunctionRealization::InitialJudgeCamp();
    EXPECT_EQ(UINumericalValueControl::atPresentCamp, "E");
    EXPECT_TRUE(Prefs().HasKey("roleSkin_S"));
    // An absent key would give back "?", so the empty result shows that an empty text was stored.
    EXPECT_EQ(Prefs().GetString("roleSkin_S", "?"), "");

    Prefs().SetString("roleSkin_S", "H|1001|1003");
    UIFunctionRealization::InitialJudgeCamp();
    // The camp was already "E" from the call above, so this call replaces a camp that is set,
    // where SkinSetDefault keeps it.
    EXPECT_EQ(UINumericalValueControl::atPresentCamp, "H");

    Prefs().SetString("roleSkin_S", "H|1001|../x");
    UIFunctionRealization::InitialJudgeCamp();
    EXPECT_EQ(UINumericalValueControl::atPresentCamp, "E");
    // The count covers all three calls, so neither the absent text nor the good one logged an
    // error.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    // SkinSetDefault stores the default over a damaged text; this call leaves the text as it found
    // it.
    EXPECT_EQ(Prefs().GetString("roleSkin_S"), "H|1001|../x");
}

TEST_F(UIFunctionRealizationTest, AbsentSavedValuesReadAsDefaultsAndAreCreated) {
    EXPECT_FALSE(UIFunctionRealization::GetBoolData("NeverSaved"));
    EXPECT_TRUE(Prefs().HasKey("NeverSaved_B"));
    // The fallback of 7 would show if nothing were stored, so 0 is the value that the read itself
    // created.
    EXPECT_EQ(Prefs().GetInt("NeverSaved_B", 7), 0);
    EXPECT_EQ(UIFunctionRealization::GetIntData("NeverCounted"), 0);
    EXPECT_TRUE(Prefs().HasKey("NeverCounted_I"));
    Prefs().SetInt("Stored_B", 2);
    EXPECT_FALSE(UIFunctionRealization::GetBoolData("Stored")) << "only a stored 1 reads true";
}

// ==== next day ====

// A first day recorded before the whole date was kept: the latest date with that day of the year, up to today.
TEST_F(UIFunctionRealizationTest, AFirstDayWithoutItsDateIsTakenAsTheLatestSuchDay) {
    using namespace std::chrono;
    struct Case {
        std::int32_t firstDay;
        year_month_day today;
        std::int32_t state;
        std::int32_t date;
    };
    // Days count from 1, so day 360 of 2026, a year of 365 days, is 26 December. On 2 January 2027
    // that day has not come yet in the new year, so it belongs to 2026; day 5 seen on 27 December
    // lies in the same year. The date is kept as one number of year, month and day, such as
    // 20261226. State 0 is the first day itself, 1 a later one.
    const Case cases[] = {
        {360, 2027y / January / 2, 1, 20261226},    // last year
        {5, 2026y / December / 27, 1, 20260105},    // earlier this year
        {361, 2026y / December / 27, 0, 20261227},  // today
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstDay);
        Prefs().DeleteAll();
        Prefs().SetInt("FirstDay_I", c.firstDay);
        SetLocalDate(c.today);
        EXPECT_EQ(UIFunctionRealization::NextDayGetData(), c.state);
        EXPECT_EQ(Prefs().GetInt("FirstDayDate_I"), c.date);
        EXPECT_EQ(Prefs().GetInt("FirstDay_I"), c.firstDay) << "kept as it is";
    }
}

// The day changes at local midnight: eight hours ahead of UTC, 17:00 UTC on 31 December is already 1 January.
TEST_F(UIFunctionRealizationTest, TheNextDayFollowsTheLocalDateNotUtc) {
    using namespace std::chrono;
    clock->SetUtcOffset(hours{8});
    // 18:00 local time. This first call records the day that the next two are measured against.
    clock->SetUtc(sys_days{2026y / December / 31} + hours{10});
    EXPECT_EQ(UIFunctionRealization::NextDayGetData(), 0);
    EXPECT_EQ(Prefs().GetInt("FirstDayDate_I"), 20261231);
    // 23:59 local time, the last minute of the first day. The UTC date is 31 December in all three
    // calls, so only the local date can turn the last one to 1.
    clock->SetUtc(sys_days{2026y / December / 31} + hours{15} + minutes{59});
    EXPECT_EQ(UIFunctionRealization::NextDayGetData(), 0);
    clock->SetUtc(sys_days{2026y / December / 31} + hours{17});
    EXPECT_EQ(UIFunctionRealization::NextDayGetData(), 1);
}

// ==== text and configuration ====

TEST_F(UIFunctionRealizationTest, StringSplitTakesTheFirstParts) {
    // The flag picks the separator, "|" for false and "," for true. Parts beyond the count are
    // dropped, as the 9 is below, while too few parts throw.
    EXPECT_EQ(UIFunctionRealization::StringSplitFunction("E|1001|default", 3, false),
              (std::vector<std::string>{"E", "1001", "default"}));
    EXPECT_EQ(UIFunctionRealization::StringSplitFunction("25,41,9", 2, true), (std::vector<std::string>{"25", "41"}));
    EXPECT_THROW(UIFunctionRealization::StringSplitFunction("E|1001", 3, false), engine::InvalidArgument);
    EXPECT_EQ(UIFunctionRealization::GetQualityPath(3), "Sprite/ItemQuality/daojukuang-3");
    EXPECT_EQ(UIFunctionRealization::GetQualityPath(7), "Sprite/ItemQuality/daojukuang-1");
}

// What the card packs and boxes need of the shipped configuration.
TEST_F(UIFunctionRealizationTest, TheShippedHomeConfigurationHoldsEveryRuleTheScreensLookUp) {
    UIFunctionRealization::ReadJsonInit();
    ASSERT_TRUE(UIFunctionRealization::allJson);
    const AllJson& json = *UIFunctionRealization::allJson;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    for (const char* key : {"0|0", "1|0", "2|0"}) {
        SCOPED_TRACE(key);
        const CardBagAward* pack = AllJson::Find(json.cardBagAward, key);
        ASSERT_TRUE(pack);
        // Find gives the first entry for an unknown key, so a found pack proves little until its
        // Id is compared with the key.
        EXPECT_EQ(pack->Id, key);
        EXPECT_GE(pack->buyUpperLimit, std::string(key) == "0|0" ? 3 : 1);
        ASSERT_FALSE(pack->cardKindAmount.empty());
        ASSERT_FALSE(pack->cardDebrisAmount.empty());
        EXPECT_GE(pack->cardKindAmount[0], 1);
        EXPECT_LE(pack->cardKindAmount[0], 7);
        // One range for each kind of card in the pack; a pack of three kinds needs exactly three
        // ranges.
        EXPECT_EQ(static_cast<std::int32_t>(pack->RandomDropDebris.size()), pack->cardKindAmount[0]);
        for (const std::string& range : pack->RandomDropDebris) {
            const auto parts = UIFunctionRealization::StringSplitFunction(range, 2, true);
            // Each range is a text of two numbers, lowest first: "25,41" passes and "41,25" would
            // not.
            EXPECT_LE(std::stoi(parts[0]), std::stoi(parts[1])) << range;
        }
    }
    const TreasureBoxAward* box = AllJson::Find(json.treasureBoxAward, "0|0");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->Id, "0|0");
    EXPECT_GE(box->cardDebrisAmount.size(), 2u);
    // A key that no entry has falls back to the first entry.
    EXPECT_EQ(AllJson::Find(json.cardBagAward, "9|0"), &json.cardBagAward.front());
}

TEST_F(UIFunctionRealizationTest, AMissingHomeConfigurationIsEmptyWithAnError) {
    const std::filesystem::path shipped = engine::Resources::Root();
    engine::Resources::Root(temp.Path());
    UIFunctionRealization::ReadJsonInit();
    // Put back before the checks, because a failed ASSERT leaves the test at once and would keep
    // later tests on the temporary folder.
    engine::Resources::Root(shipped);
    // A failed read still leaves an object with empty lists, not a null pointer.
    ASSERT_TRUE(UIFunctionRealization::allJson);
    EXPECT_TRUE(UIFunctionRealization::allJson->cardBagAward.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Home/Json/Config"));
}

// ==== models in the UI ====

TEST_F(UIFunctionRealizationTest, AModelIsReusedOnlyWhenMadeFromTheSamePath) {
    const std::string a = "Prefab/Home/Role/Skin/E1001/default";
    const std::string b = "Prefab/Home/Role/Skin/H1001/default";  // a template of the same name
    Ref<SceneObject> parent = SceneObject::Create("Holder");
    Ref<SceneObject> first = UIFunctionRealization::ShowModelFunction(parent, a, 360, true);
    ASSERT_TRUE(first);
    // The one scale argument applies to all three axes, and the model is turned half round about
    // its up axis.
    EXPECT_EQ(first->GetTransform().LocalScale(), engine::Vector3(360, 360, 360));
    EXPECT_NEAR(first->GetTransform().LocalEulerAngles().y, 180, 1e-3);

    first->SetActive(false);
    EXPECT_EQ(UIFunctionRealization::ShowModelFunction(parent, a, 360, true), first) << "reused, switched on";
    EXPECT_TRUE(first->ActiveSelf());

    Ref<SceneObject> second = UIFunctionRealization::ShowModelFunction(parent, b, 1, true);
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->Name(), first->Name());
    // Asked again in the same frame, the model on its way out is never taken back.
    EXPECT_EQ(UIFunctionRealization::ShowModelFunction(parent, b, 1, true), second);
    // Until this step the replaced model still hangs under the parent beside the new one.
    // Afterwards its reference reads false and one child is left.
    StepFrames(1);
    EXPECT_FALSE(first);
    EXPECT_EQ(parent->GetTransform().ChildCount(), 1u);

    // Without reuse the same path is made anew; a path that loads nothing leaves no model.
    Ref<SceneObject> third = UIFunctionRealization::ShowModelFunction(parent, b, 1, false);
    EXPECT_NE(third, second);
    // The failed load still clears the parent: the third model goes too, which the count of 0
    // below confirms.
    EXPECT_FALSE(UIFunctionRealization::ShowModelFunction(parent, "Prefab/Home/Nothing", 1, true));
    StepFrames(1);
    EXPECT_EQ(parent->GetTransform().ChildCount(), 0u);
}

// Every model that the home screens show in the UI reads whole: each part has its shape, nothing is kept at a
// default with a warning (a misnamed shape leaves a part without a mesh, which draws nothing).
TEST_F(UIFunctionRealizationTest, EveryShippedModelOfTheHomeScreensHasAShapeInEachPart) {
    const std::filesystem::path root = engine::Resources::Root();
    std::vector<std::string> paths;
    // Each file name is turned into the form that loading takes: relative to the resource root,
    // without its extension and with forward slashes on every platform.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "Home" / "Model"))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            paths.push_back(std::filesystem::relative(entry.path(), root).replace_extension().generic_string());
    // A directory walk has no fixed order; sorting makes the models come in the same order on each
    // run.
    std::sort(paths.begin(), paths.end());
    // Guards the loop below, which would pass without a single check if the folder were empty or
    // had moved.
    ASSERT_GE(paths.size(), 11u);  // three packs, the box, seven cards
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        log.Clear();
        Ref<SceneObject> parent = SceneObject::Create("Holder");
        Ref<SceneObject> model = UIFunctionRealization::ShowModelFunction(parent, path, 1, true);
        ASSERT_TRUE(model);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u)
            << ::testing::PrintToString(log.Texts(engine::LogLevel::Warning));
        int parts = 0;
        // Walks the whole tree with a stack of transforms still to visit, starting at the model's
        // root, so that parts at any depth are reached. The order of the visits does not matter.
        std::vector<engine::Transform*> open{&model->GetTransform()};
        while (!open.empty()) {
            engine::Transform& at = *open.back();
            open.pop_back();
            for (std::size_t i = 0; i < at.ChildCount(); ++i) open.push_back(at.Child(i).Get());
            for (const Ref<engine::MeshFilter>& filter : at.Owner().GetComponents<engine::MeshFilter>()) {
                ++parts;
                EXPECT_TRUE(filter->mesh && !filter->mesh->Triangles().empty()) << at.Owner().Name();
            }
        }
        // A model with no mesh filter at all would otherwise get through the walk unchecked.
        EXPECT_GT(parts, 0);
    }
}

// ==== slides ====

TEST_F(UIFunctionRealizationTest, ASlideEndsExactlyWhereItStarted) {
    Ref<SceneObject> obj = SceneObject::CreateWith<engine::RectTransform>("Slid");
    auto rect = engine::RefCast<engine::RectTransform>(Ref<engine::Transform>(obj->GetTransform()));
    rect->AnchoredPosition(engine::Vector2(12, -30));

    UIFunctionRealization::PanelOpenAnimator(obj, true, {}, false);
    // An opening slide starts 100 above the resting place, -30 + 100 = 70, from the moment of the
    // call, and then comes down to it.
    EXPECT_EQ(rect->AnchoredPosition(), engine::Vector2(12, 70));
    AdvanceSeconds(0.4);
    EXPECT_EQ(rect->AnchoredPosition(), engine::Vector2(12, -30));

    int closed = 0;
    UIFunctionRealization::PanelOpenAnimator(obj, false, [&] { ++closed; }, false);
    // The flag is up as soon as the closing slide starts, not when it ends.
    EXPECT_TRUE(UIFunctionRealization::isPanelCloseAnimatorBlock);
    AdvanceSeconds(0.15);
    // A sample from the middle of the slide: closing moves upwards here, away from -30.
    EXPECT_GT(rect->AnchoredPosition().y, -30);
    AdvanceSeconds(0.25);
    EXPECT_EQ(closed, 1);
    // Once the slide is over the object is put back where it began, so the next opening measures
    // from the same place and does not drift by 100 each time.
    EXPECT_EQ(rect->AnchoredPosition(), engine::Vector2(12, -30));

    // Lowered by hand, so that the check after the next call can tell whether a downward slide
    // raises it.
    UIFunctionRealization::isPanelCloseAnimatorBlock = false;
    UIFunctionRealization::PanelOpenAnimator(obj, false, [&] { ++closed; }, true);
    EXPECT_FALSE(UIFunctionRealization::isPanelCloseAnimatorBlock) << "a downward slide leaves the flag";
    AdvanceSeconds(0.4);
    EXPECT_EQ(closed, 2);
}

// ==== card cells and the fragment bar ====

class FragmentBarTest : public UIFunctionRealizationTest {
protected:
    // The base constructor has loaded the configuration by now, which the cell for card 1004
    // needs.
    FragmentBarTest() {
        holder = SceneObject::CreateWith<engine::RectTransform>("Cells");
        cell = UIFunctionRealization::ImageInstantiateFunction(1004, holder, false);
    }
    Ref<engine::Image> Part(const char* path) {
        return cell->GetTransform().Find(path)->Owner().GetComponent<engine::Image>();
    }
    std::string BarText() {
        return cell->GetTransform().Find("sliderBJ/sliderText")->Owner().GetComponent<engine::Text>()->text;
    }
    // The callback counts into a member, so a test can see both that the bar ended and that it
    // ended just once.
    void Run(std::int32_t from, std::int32_t to, std::int32_t max) {
        UIFunctionRealization::SliderRateOfProgressAnimatorPlay(cell, from, to, max, 0, [this] { ++ended; }, 0.5f);
    }

    Ref<SceneObject> holder;
    Ref<engine::Image> cell;
    int ended = 0;
};

TEST_F(FragmentBarTest, TheCellShowsTheCardPicture) {
    ASSERT_TRUE(cell);
    Ref<engine::Image> picture = Part("changeImage/picture");
    ASSERT_TRUE(picture->sprite);
    EXPECT_EQ(cell->color, engine::Color(1, 1, 1, 1));
    Ref<engine::Image> trial = UIFunctionRealization::ImageInstantiateFunction(1001, holder, true);
    // The bar of a trial cell is gone only after a frame has passed, so the lookup has to wait for
    // this step.
    StepFrames(1);
    EXPECT_FALSE(trial->GetTransform().Find("sliderBJ"));
    EXPECT_NEAR(trial->GetTransform().LocalScale().x, 0.7f, 1e-6);
}

TEST_F(FragmentBarTest, EqualTotalsEndInTheSecondStep) {
    Run(30, 30, 50);
    // The first step runs inside the call and does not end the bar, even with nothing to count;
    // the end comes a frame later. The fill is 30 / 50 = 0.6.
    EXPECT_EQ(ended, 0);
    StepFrames(1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(BarText(), "30 / 50");
    EXPECT_FLOAT_EQ(Part("sliderBJ/slider")->fillAmount, 0.6f);
}

TEST_F(FragmentBarTest, ABarReachingItsMaximumTurnsFullAndStopsAtOne) {
    // Starts at 40 / 50 and passes the maximum on the way, so the text runs on to 60 while the
    // fill stops at 1. The fill has no picture until it is full.
    Run(40, 60, 50);
    EXPECT_FALSE(Part("sliderBJ/slider")->sprite);
    // One step ran at the start, and these make it a hundred. The end comes with the step after
    // them, so 99 frames must not be enough.
    StepFrames(99);
    EXPECT_EQ(ended, 0) << "200 x 0.5 steps";
    StepFrames(1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(BarText(), "60 / 50");
    EXPECT_FLOAT_EQ(Part("sliderBJ/slider")->fillAmount, 1.0f);
    EXPECT_TRUE(Part("sliderBJ/slider")->sprite) << "the full-bar picture";
    // The level-up arrow bobs.
    const float rest = Part("sliderBJ/arrowsAni")->GetTransform().LocalPosition().y;
    AdvanceSeconds(0.1);
    EXPECT_GT(Part("sliderBJ/arrowsAni")->GetTransform().LocalPosition().y, rest);
}

TEST_F(FragmentBarTest, ABarStartingFullNeverChangesItsFill) {
    Run(60, 70, 50);
    EXPECT_FLOAT_EQ(Part("sliderBJ/slider")->fillAmount, 1.0f);
    EXPECT_TRUE(Part("sliderBJ/slider")->sprite);
    // One frame more than the bar needs, which also shows that the callback does not come a second
    // time.
    StepFrames(101);
    EXPECT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(Part("sliderBJ/slider")->fillAmount, 1.0f);
    EXPECT_EQ(BarText(), "70 / 50");
}

// ==== routines ====

TEST_F(UIFunctionRealizationTest, TasksRunPauseStopAndReportHowTheyEnded) {
    Ref<IEMgr> runner = IEMgr::Instance();
    ASSERT_TRUE(runner);
    EXPECT_EQ(IEMgr::Instance(), runner);
    int steps = 0;
    std::vector<bool> finished;
    // The counter ends the task on its third step: 1 and 2 ask for another frame, 3 returns the
    // end. The callback can be set on the next line because the step run at the start is not the
    // last.
    auto counting = runner->CreateTask([&] { return ++steps < 3 ? IEStep::Frame() : IEStep::End(); }, true, false);
    counting->Finished = [&](bool stopped) { finished.push_back(stopped); };
    auto endless = runner->CreateTask([] { return IEStep::Frame(); }, true, false);
    // The last argument, true here, exempts a task from StopAllTask; the other two pass false.
    auto kept = runner->CreateTask([] { return IEStep::Frame(); }, true, true);
    EXPECT_EQ(steps, 1) << "the first step runs at the start";

    counting->Pause();
    StepFrames(3);
    EXPECT_EQ(steps, 1);
    counting->Unpause();
    // Two frames bring the count from 1 to 3; the third shows that an ended task is not stepped
    // again.
    StepFrames(3);
    EXPECT_EQ(steps, 3);
    // A task that runs to its own end reports true, and reports once.
    EXPECT_EQ(finished, std::vector<bool>{true});
    EXPECT_EQ(runner->Tasks().size(), 2u) << "the ended task is dropped";

    runner->StopAllTask();
    EXPECT_TRUE(endless->Stoped());
    EXPECT_FALSE(kept->Stoped());
    ASSERT_EQ(runner->Tasks().size(), 1u);
    EXPECT_EQ(runner->Tasks()[0], kept);

    int done = 0;
    // This form takes a delay instead of a step function: nothing has happened after 0.4 s, and by
    // 0.6 s the call has come once.
    runner->CreateTask(0.5, [&] { ++done; }, true, false);
    AdvanceSeconds(0.4);
    EXPECT_EQ(done, 0);
    AdvanceSeconds(0.2);
    EXPECT_EQ(done, 1);
    // StopAllTask passes this endless task by, so it has to be stopped on its own.
    kept->Stop();
}

}  // namespace
}  // namespace Orvane::testing
