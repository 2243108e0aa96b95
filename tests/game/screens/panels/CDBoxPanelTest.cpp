/*
 * Drives the treasure box panel from the booted home screen with taps, simulated videos and a
 * saved box count. The tests write the count before opening the panel, because its places are
 * filled from it on showing. They then open a box by video or by the tutorial's call, and compare
 * the places, the saved count, the card fragments and the last ad id with what they were before.
 * Fragments add up over the rounds of a test, so gains are measured as differences.
 */
#include "game/screens/panels/CDBoxPanel.h"

#include "tests/game/screens/support/HomeScreensFixture.h"
#include "game/screens/home/ModelFromPath.h"
#include "game/screens/home/UIFunctionRealization.h"
#include "game/shell/ads/AdCtrler.h"
#include "game/shell/config/ItemCardData.h"
#include "game/shell/config/JsonManager.h"
#include "framework/core/util/Util.h"
#include "engine/core/math/Quaternion.h"
#include "engine/platform/Platform.h"
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orvane::testing {
namespace {

using engine::Ref;

class CDBoxPanelTest : public HomeScreensFixture {
protected:
    Ref<UI::CDBoxPanel> Open() {
        EXPECT_TRUE(TapOn(Ui()->curPage(), "CDBoxBtn"));
        StepFrames(1);
        return engine::RefCast<UI::CDBoxPanel>(Ui()->GetPanel(UIName::CDBoxPanel));
    }
    // Hides the panel and steps a frame; the showing itself is left to the Open call at the top of
    // the next round.
    void Reopen() {
        Ui()->HidePanel(UIName::CDBoxPanel);
        StepFrames(1);
    }
    // Reads the fullness of each place and checks on the way that its "null" child is active
    // exactly when the place is empty, so the picture cannot drift from the state.
    static std::vector<bool> Places(const Ref<UI::CDBoxPanel>& panel) {
        std::vector<bool> full;
        for (std::int32_t i = 0; i < UI::CDBoxPanel::kPlaces; ++i) {
            full.push_back(panel->IsFull(i));
            EXPECT_NE(panel->IsFull(i),
                      panel->ItemsParent->GetTransform().Child(std::size_t(i))->Find("null")->Owner().ActiveSelf());
        }
        return full;
    }
    // Taps the open button of box place i, as a finger would.
    bool TapBox(const Ref<UI::CDBoxPanel>& panel, std::int32_t i) {
        Ref<engine::SceneObject> target(panel->DrawBtn(i)->Owner());
        Ref<engine::SceneObject> hit = engine::EventSystem::Current()->TapObject(Util::GetFullPath(target));
        StepFrames(1);
        // The tap may land on a child of the button, which still counts; anything else lying over
        // the button makes this false.
        return hit && (hit == target || hit->GetTransform().IsChildOf(target->GetTransform()));
    }
    void SetCount(const char* count) { GetEngine().Prefs().SetString("treasureBoxCounts_S", count); }
    std::string Saved() { return GetEngine().Prefs().GetString("treasureBoxCounts_S"); }
    bool Awarded(const Ref<UI::CDBoxPanel>& panel) { return panel->GetAwardInterface->ActiveSelf(); }
    engine::AndroidSimulation& Ads() { return engine::Platform::Current().Simulation(); }
    static std::int32_t Patch(std::int32_t id) {
        return UIFunctionRealization::GetSaveChange_Patch(std::to_string(id));
    }
};

TEST_F(CDBoxPanelTest, ThePlacesFollowTheSavedCount) {
    struct Case {
        // No value means the key is absent, which must read the same as "0".
        std::optional<const char*> saved;
        std::vector<bool> places;
    };
    const Case cases[] = {
        {std::nullopt, {false, false, false, false}},
        {"0", {false, false, false, false}},
        {"2", {true, true, false, false}},
        {"4", {true, true, true, true}},
    };
    ASSERT_TRUE(BootHome());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved.value_or("(nothing)"));
        // Deleted in every round, so that the case without a value does not see a count left from
        // earlier.
        GetEngine().Prefs().DeleteKey("treasureBoxCounts_S");
        if (c.saved) SetCount(*c.saved);
        Ref<UI::CDBoxPanel> panel = Open();
        ASSERT_TRUE(panel);
        EXPECT_EQ(Places(panel), c.places);
        // A full place holds the box model, upright (identity), on the UI layer.
        for (std::int32_t i = 0; i < UI::CDBoxPanel::kPlaces; ++i) {
            if (!c.places[std::size_t(i)]) continue;
            engine::Transform& holder =
                *panel->ItemsParent->GetTransform().Child(std::size_t(i))->Find("treasureBox/RawImage");
            ASSERT_EQ(holder.ChildCount(), 1u);
            Ref<engine::SceneObject> model(holder.Child(0)->Owner());
            EXPECT_EQ(model->GetComponent<ModelFromPath>()->path, "Home/Model/treasureBox");
            EXPECT_EQ(model->GetTransform().LocalRotation(), engine::Quaternion::identity);
            EXPECT_EQ(engine::SceneObject::LayerToName(model->Layer()), "UI");
        }
        Reopen();
    }
}

// A box opened by a rewarded video through the ad host gives two different cards the box's fragments each.
TEST_F(CDBoxPanelTest, ABoxOpenedByVideoAwardsTwoDistinctCards) {
    ASSERT_TRUE(BootHome());
    Ads().adOutcome = engine::AdOutcome::Success;
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        // Each round uses up one box. Without this reset the counts would run 3, 2, 1, and the
        // third round would find place 1 empty.
        SetCount("3");
        Ref<UI::CDBoxPanel> panel = Open();
        ASSERT_TRUE(panel);
        // Indexed by id - 1001, so card 1004 is before[3].
        std::vector<std::int32_t> before;
        for (std::int32_t id = 1001; id <= 1007; ++id) before.push_back(Patch(id));
        const std::int32_t ads = AdCtrler::VADHandler::lastAdId;
        ASSERT_TRUE(TapBox(panel, 1));
        EXPECT_EQ(AdCtrler::VADHandler::lastAdId, ads + 1);
        EXPECT_FALSE(panel->DrawBtn(1)->Interactable()) << "while the video runs";
        AdvanceSeconds(1.2);
        ASSERT_TRUE(Awarded(panel));
        const auto [a, b] = panel->LastCards();
        EXPECT_NE(a, b);
        for (std::int32_t id : {a, b}) {
            EXPECT_GE(id, 1001);
            EXPECT_LE(id, 1007);
            // Each card gains 40 on its own; one card drawn twice would show 80 here.
            EXPECT_EQ(Patch(id) - before[std::size_t(id - 1001)], 40);
        }
        EXPECT_EQ(panel->Award_parent->GetTransform().ChildCount(), 2u);
        // The opened place empties where it stands and the others do not close up: 3 boxes less
        // place 1 leaves places 0 and 2. A fresh opening with the saved 2 would fill places 0 and
        // 1 instead.
        EXPECT_EQ(Places(panel), (std::vector<bool>{true, false, true, false}));
        EXPECT_EQ(Saved(), "2");
        // The button is not there at once when the award view opens, so the test waits for it
        // before tapping. The tap closes the view and removes its two cards.
        ASSERT_TRUE(RunUntil([&] { return panel->doubleVideoBtn->Owner().ActiveInHierarchy(); }));
        ASSERT_TRUE(TapOn(panel, "doubleVideoBtn"));
        EXPECT_FALSE(Awarded(panel));
        EXPECT_EQ(panel->Award_parent->GetTransform().ChildCount(), 0u);
        Reopen();
    }
}

// A video that fails, or that never answers, leaves the box full and its button usable again.
TEST_F(CDBoxPanelTest, AfterAFailedOrTimedOutVideoTheBoxCanBeTriedAgain) {
    struct Case {
        engine::AdOutcome outcome;
        double wait;
    };
    // The second wait has to outlast the time the game allows a video that never answers, hence 46
    // seconds.
    const Case cases[] = {{engine::AdOutcome::LoadFailure, 1.5}, {engine::AdOutcome::NoAnswer, 46}};
    ASSERT_TRUE(BootHome());
    SetCount("2");
    Ref<UI::CDBoxPanel> panel = Open();
    ASSERT_TRUE(panel);
    // The panel stays open between the cases, so the second tap also shows that the first failure
    // left the button working.
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.outcome));
        Ads().adOutcome = c.outcome;
        ASSERT_TRUE(TapBox(panel, 0));
        EXPECT_FALSE(panel->DrawBtn(0)->Interactable());
        AdvanceSeconds(c.wait);
        EXPECT_TRUE(panel->DrawBtn(0)->Interactable());
        EXPECT_FALSE(Awarded(panel));
        EXPECT_EQ(Places(panel), (std::vector<bool>{true, true, false, false}));
        EXPECT_EQ(Saved(), "2");
    }
    Ads().adOutcome = engine::AdOutcome::Success;
    ASSERT_TRUE(TapBox(panel, 0));
    AdvanceSeconds(1.2);
    EXPECT_TRUE(Awarded(panel));
    EXPECT_EQ(Saved(), "1");
}

// The panel goes while its video plays: the video's end finds it gone and gives nothing.
TEST_F(CDBoxPanelTest, APanelGoneBeforeItsVideoEndsGivesNothing) {
    ASSERT_TRUE(BootHome());
    SetCount("2");
    Ads().adOutcome = engine::AdOutcome::Success;
    Ref<UI::CDBoxPanel> panel = Open();
    ASSERT_TRUE(panel);
    const std::int32_t ads = AdCtrler::VADHandler::lastAdId;
    std::int32_t before = 0;
    for (std::int32_t id = 1001; id <= 1007; ++id) before += Patch(id);
    panel->OpenBox(0);
    // Makes sure a video is really under way before the panel is destroyed; otherwise the test
    // would pass with nothing to interrupt.
    ASSERT_EQ(AdCtrler::VADHandler::lastAdId, ads + 1);
    engine::Destroy(Ref<engine::SceneObject>(panel->Owner()));
    AdvanceSeconds(1.5);
    std::int32_t after = 0;
    for (std::int32_t id = 1001; id <= 1007; ++id) after += Patch(id);
    EXPECT_EQ(after, before);
    EXPECT_EQ(Saved(), "2");
    EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Exception), 0u)
        << ::testing::PrintToString(log.Texts(engine::LogLevel::Exception));
}

TEST_F(CDBoxPanelTest, TheTutorialsBoxOpensWithoutAVideo) {
    ASSERT_TRUE(BootHome());
    SetCount("2");
    Ref<UI::CDBoxPanel> panel = Open();
    const std::int32_t before = Patch(1004);
    const std::int32_t ads = AdCtrler::VADHandler::lastAdId;
    // The arguments are the card, its fragments and the box place. A card with no fragments goes
    // to 80, which lies between the thresholds 50 and 100 and so gives level 1.
    panel->GuideAward(1004, 80, 0);
    EXPECT_EQ(AdCtrler::VADHandler::lastAdId, ads);
    EXPECT_EQ(Patch(1004), before + 80);
    EXPECT_EQ(UIFunctionRealization::GetSaveChange_Lv("1004"), 1);
    EXPECT_TRUE(Awarded(panel));
    EXPECT_EQ(Places(panel), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(Saved(), "1");
}

// A box rule without the fragments a box gives, no rule at all, or a card whose level thresholds can not be met
// switches the boxes off with an error: no video is asked for and nothing is given.
TEST_F(CDBoxPanelTest, ABadBoxRuleSwitchesTheBoxesOff) {
    struct Case {
        const char* what;
        std::function<void(AllJson&)> spoilRules;
        std::vector<std::int32_t> thresholds1004;  // empty: as shipped
    };
    // Element 1 of cardDebrisAmount is what each card gets: {80} lacks it, and {80, -40} would
    // take fragments away. The last case leaves the box rules alone and spoils a card instead.
    const Case cases[] = {
        {"cardDebrisAmount has no element 1", [](AllJson& j) { j.treasureBoxAward.at(0).cardDebrisAmount = {80}; }},
        {"no treasure box rules", [](AllJson& j) { j.treasureBoxAward.clear(); }},
        {"-40 fragments a card", [](AllJson& j) { j.treasureBoxAward.at(0).cardDebrisAmount = {80, -40}; }},
        {"card 1004 has a level threshold of 0 or less", {}, {0, 50, 100, 160, 240}},
    };
    ASSERT_TRUE(BootHome());
    // Every round copies from this untouched configuration, so one case's spoiled rule does not
    // reach the next.
    const auto shipped = UIFunctionRealization::allJson;
    const std::vector<std::int32_t> thresholds = JsonManager::GetInstance().ItemCardDict.at("1004")->PieceCost;
    Ads().adOutcome = engine::AdOutcome::Success;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto json = std::make_shared<AllJson>(*shipped);
        // The threshold case has no function here, and calling an empty std::function throws.
        if (c.spoilRules) c.spoilRules(*json);
        UIFunctionRealization::allJson = json;
        EditCardRecord(
            "1004", [&](ItemCardData& r) { r.PieceCost = c.thresholds1004.empty() ? thresholds : c.thresholds1004; });
        SetCount("2");
        // The error looked for below must come from this round's opening.
        log.Clear();
        Ref<UI::CDBoxPanel> panel = Open();
        ASSERT_TRUE(panel);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("treasure boxes are off: ") + c.what));
        EXPECT_FALSE(panel->DrawBtn(0)->Interactable());
        const std::int32_t ads = AdCtrler::VADHandler::lastAdId;
        const std::int32_t before = Patch(1001) + Patch(1002) + Patch(1003) + Patch(1004);
        // Called directly, past the disabled button, to show that the opening itself refuses and
        // not just the tap.
        panel->OpenBox(0);
        AdvanceSeconds(1.5);
        EXPECT_EQ(AdCtrler::VADHandler::lastAdId, ads);
        EXPECT_FALSE(Awarded(panel));
        EXPECT_EQ(Patch(1001) + Patch(1002) + Patch(1003) + Patch(1004), before);
        EXPECT_EQ(Saved(), "2");
        Reopen();
    }
}

}  // namespace
}  // namespace Orvane::testing
