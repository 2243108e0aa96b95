#include "game/screens/tutorial/GuideCtrler.h"

#include "tests/game/screens/support/HomeScreensFixture.h"
#include "tests/game/support/AnalyticsEvents.h"
#include "tests/game/support/SmallPlayScene.h"
#include "game/screens/cards/NewItemCard.h"
#include "game/screens/cards/SelectBorderCtrl.h"
#include "game/screens/home/UIFunctionRealization.h"
#include "game/screens/pages/HomePage.h"
#include "game/screens/panels/CDBoxPanel.h"
#include "game/screens/panels/DrawCardPanel.h"
#include "game/screens/panels/ItemCardPanel.h"
#include "game/screens/panels/RoleSelectPanel.h"
#include "game/screens/panels/SkinTryPlayPanel.h"
#include "game/screens/panels/StageEndPanel.h"
#include "game/screens/tutorial/GuidePanel.h"
#include "game/stage/stage/Stage.h"
#include "game/stage/stage/StageEntry.h"
#include "framework/core/storage/LocalStorageStore.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace Orvane::testing {
namespace {

using engine::Ref;
using PlayStage::Stage;

constexpr const char* kStepKey = "GuideCtrler.step_I";

// The booted game as a new player sees it: the tutorial from its first step, the shipped screens, and a small play
// scene so that a match can be played and ended.
class GuideCtrlerTest : public HomeScreensFixture {
protected:
    GuideCtrlerTest() {
        playTutorial = true;
        UseSmallPlayScene(Assets());
        // The first match's video guide is a screen of its own, beside the tutorial.
        LocalStorageStore().SetInt("isStageVideoGuideFinished_B", 1);
        UI::GuideVideo::Install(nullptr);
    }
    ~GuideCtrlerTest() override {
        PlayStage::StageEntry::Teardown();
        engine::Resources::Root(engine::Resources::DefaultRoot());
    }
    std::filesystem::path Assets() const { return temp.Path() / "assets"; }
    std::filesystem::path EventsFile() const { return temp.Path() / "analytics.jsonl"; }

    bool BootAndRecord() {
        if (!BootHome()) return false;
        Ui()->On(UIMgr::Event::UI_SHOW, onShow_);
        return true;
    }

    // The tutorial's step messages sent so far, in order.
    std::vector<std::string> StepMessages() {
        std::vector<std::string> steps;
        for (const std::string& e : Events(EventsFile()))
            if (e.rfind("guide step=", 0) == 0) steps.push_back(e);
        return steps;
    }
    std::int32_t Stored() { return LocalStorageStore().GetInt(kStepKey, -1); }
    Ref<UI::GuidePanel> Overlay() { return Ui()->GetPanel<UI::GuidePanel>(UIName::GuidePanel); }
    template <class T>
    Ref<T> Panel(UIName name) {
        return Ui()->GetPanel<T>(name);
    }
    Ref<UI::HomePage> Home() { return Ui()->GetPage<UI::HomePage>(UIName::HomePage); }

    // Frames until the overlay shows a pointer at target, and the panel slides have ended.
    void ExpectPointer(const Ref<engine::Component>& target, const std::string& text, bool raised) {
        ASSERT_TRUE(target);
        ASSERT_TRUE(RunUntil([&] { return Overlay() && Overlay()->Owner().ActiveSelf(); }, 2)) << "no overlay";
        AdvanceSeconds(0.5);
        Ref<UI::GuidePanel> overlay = Overlay();
        ASSERT_TRUE(overlay && overlay->Owner().ActiveInHierarchy());
        EXPECT_EQ(overlay->Target(), Ref<engine::Transform>(target->GetTransform()));
        EXPECT_EQ(overlay->infoTxt->text, text);
        // The hand is on the centre of the target's rectangle.
        const auto& rect = static_cast<const engine::RectTransform&>(target->GetTransform());
        const engine::Vector3 centre = rect.WorldCenter();
        const engine::Vector3 hand = overlay->finger->GetTransform().Position();
        EXPECT_NEAR(hand.x, centre.x, 1e-3f);
        EXPECT_NEAR(hand.y, centre.y, 1e-3f);
        Ref<engine::Canvas> canvas = target->Owner().GetComponent<engine::Canvas>();
        EXPECT_EQ(static_cast<bool>(canvas), raised) << "raised above the mask";
        if (canvas) {
            EXPECT_TRUE(canvas->overrideSorting);
            EXPECT_EQ(canvas->sortingOrder, GuideCtrler::kRaiseOrder);
        }
        EXPECT_EQ(overlay->Mask()->color.a, raised ? 0.5f : 0.0f);
    }
    // A tap at the centre of the object, as a finger makes it: whatever lies on top takes it.
    Ref<engine::SceneObject> TapAt(const Ref<engine::Component>& target) {
        engine::Canvas::ForceUpdateCanvases();
        Ref<engine::SceneObject> hit = engine::EventSystem::Current()->Tap(
            engine::EventSystem::ScreenPointOf(static_cast<const engine::RectTransform&>(target->GetTransform())));
        StepFrames(1);
        return hit;
    }
    // Taps target, which must take the tap (it, or a part of it).
    void TapThrough(const Ref<engine::Component>& target) {
        ASSERT_TRUE(target);
        Ref<engine::SceneObject> hit = TapAt(target);
        ASSERT_TRUE(hit && (hit == Ref<engine::SceneObject>(target->Owner()) ||
                            hit->GetTransform().IsChildOf(target->GetTransform())))
            << "the tap on " << target->Owner().Name() << " hit " << (hit ? hit->Name() : "nothing");
    }
    // Taps target, which the overlay's mask must cover.
    void TapCovered(const Ref<engine::Component>& target) {
        ASSERT_TRUE(target);
        ASSERT_TRUE(Overlay());
        // The one-click mask of the last step ends the tutorial and takes the overlay away in the same tap.
        const Ref<engine::SceneObject> mask(Overlay()->Mask()->Owner());
        EXPECT_EQ(TapAt(target), mask) << "the mask takes the tap";
    }
    void WaitHidden(UIName name) {
        ASSERT_TRUE(RunUntil(
            [&] {
                Ref<UIBase> p = Ui()->GetPanel(name);
                return !p || !p->Owner().ActiveSelf();
            },
            3));
    }

    std::vector<std::string> shown;  // every screen shown, in order

private:
    UIMgr::Handler onShow_{[this](const UISwitchEvent& e) { shown.push_back(e.showUiName); }};
};

struct Side {
    const char* name;
    bool escaper;
    std::int32_t card;  // the card the tutorial awards and puts into the loadout
};

void PrintTo(const Side& side, std::ostream* os) { *os << side.name; }

class GuideCtrlerSideTest : public GuideCtrlerTest, public ::testing::WithParamInterface<Side> {};

// A new player plays the whole tutorial on either side: every pointer on the object the screen names, the six
// steps stored, each step's message in the events file, and never a screen opened by the tutorial itself.
TEST_P(GuideCtrlerSideTest, ANewPlayerIsLedThroughEveryFlowOnce) {
    const Side side = GetParam();
    if (!side.escaper) {
        LocalStorageStore().SetString("roleSkin_S", "H|1001|default");
        LocalStorageStore().SetString("Orvane.DataMgr.usingRoleId_S", "H1001");
    }
    ASSERT_TRUE(BootAndRecord());
    const std::string card = std::to_string(side.card);
    EXPECT_EQ(GuideCtrler::GuideItemId(side.escaper), side.card);
    std::vector<std::int32_t> steps{Stored()};

    // Begin: the start button, then the play button of the skin try-play panel.
    Ref<UI::HomePage> home = Home();
    ExpectPointer(home->startGameBtn, "", true);
    TapCovered(home->cardSetBtn);
    TapThrough(home->startGameBtn);
    Ref<UI::SkinTryPlayPanel> tryPlay = Panel<UI::SkinTryPlayPanel>(UIName::SkinTryPlayPanel);
    ExpectPointer(tryPlay->stp_PlayGameBtn, "", true);
    TapThrough(tryPlay->stp_PlayGameBtn);
    EXPECT_FALSE(Overlay()->Owner().ActiveSelf()) << "the play tap hides the overlay";
    ASSERT_TRUE(RunUntil([] { return Stage::Instance() && Stage::Instance()->ctrler() != nullptr; }, 5));
    Stage::Instance()->Giveup();
    ASSERT_TRUE(RunUntil(
        [&] {
            Ref<UIBase> end = Ui()->GetPanel(UIName::StageEndPanel);
            return end && end->Owner().ActiveSelf();
        },
        10));

    // The stage-end panel: one box more, step 11, the return button.
    Ref<UI::StageEndPanel> stageEnd = Panel<UI::StageEndPanel>(UIName::StageEndPanel);
    steps.push_back(Stored());
    EXPECT_EQ(LocalStorageStore().GetString("treasureBoxCounts_S"), "2") << "the panel's box and the tutorial's";
    ExpectPointer(stageEnd->returnBtn, "", true);
    TapThrough(stageEnd->returnBtn);
    ASSERT_TRUE(RunUntil([&] { return CurrentPage() == "HomePage"; }, 5));

    // CdBox: the box button, box 0 without a video, then box 1 with a one-click mask.
    home = Home();
    ExpectPointer(home->cdBoxBtn, "", true);
    TapThrough(home->cdBoxBtn);
    Ref<UI::CDBoxPanel> boxes = Panel<UI::CDBoxPanel>(UIName::CDBoxPanel);
    ExpectPointer(boxes->DrawBtn(0), "胜利后可获得宝箱，点击开启获得奖励", true);
    TapThrough(boxes->DrawBtn(0));
    steps.push_back(Stored());
    EXPECT_EQ(UIFunctionRealization::GetSaveChange_Patch(card), 80);
    EXPECT_FALSE(boxes->IsFull(0));
    EXPECT_TRUE(boxes->GetAwardInterface->ActiveSelf());
    EXPECT_FALSE(Overlay()->Owner().ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return boxes->doubleVideoBtn->Owner().ActiveInHierarchy(); }, 5));
    TapThrough(boxes->doubleVideoBtn);
    ExpectPointer(boxes->DrawBtn(1), "高级的宝箱可观看广告直接获取奖励", false);
    TapCovered(boxes->DrawBtn(1));  // the tap anywhere closes the overlay and reaches nothing below
    EXPECT_FALSE(Overlay()->Owner().ActiveSelf());
    EXPECT_TRUE(boxes->IsFull(1)) << "box 1 was not opened";
    TapThrough(Ref<engine::Component>(boxes->GetTransform().Find("Panel/CloseBtn")));
    WaitHidden(UIName::CDBoxPanel);

    // CardSet: the card-set button, then the card, its use button and slot 2.
    ExpectPointer(home->cardSetBtn, "", true);
    TapThrough(home->cardSetBtn);
    Ref<UI::ItemCardPanel> cards = Panel<UI::ItemCardPanel>(UIName::ItemCardPanel);
    EXPECT_EQ(cards->isJudge_thief, side.escaper);
    Ref<UI::NewItemCard> cell;
    for (const Ref<UI::NewItemCard>& c : cards->collectedList)
        if (c->NameId() == card) cell = c;
    ASSERT_TRUE(cell) << "the awarded card is collected";
    ASSERT_TRUE(cell->ItemBtn->Interactable()) << "never a locked cell";
    ExpectPointer(cell->ItemBtn, "点击使用可上阵道具卡，在战斗中即可使用哦", true);
    TapThrough(cell->ItemBtn);
    ExpectPointer(cards->SelectBorder->Use_Item, "点击使用可上阵道具卡，在战斗中即可使用哦", true);
    TapThrough(cards->SelectBorder->Use_Item);
    EXPECT_TRUE(cards->IsExchange);
    const Ref<engine::Component> slot = cards->BottomList.at(2);
    ExpectPointer(slot, "", true);
    TapThrough(slot);
    steps.push_back(Stored());
    EXPECT_EQ(cards->BottomList.at(2)->NameId(), card) << "the card went into slot 2";
    EXPECT_EQ(cards->Loadout().back(), side.card);
    EXPECT_FALSE(Overlay()->Owner().ActiveSelf());
    TapThrough(Ref<engine::Component>(cards->GetTransform().Find("BottomBtnList/CloseBtn")));
    WaitHidden(UIName::ItemCardPanel);

    // CardDraw: the card-draw button, the free silver-blue pack, then the purple pack with a one-click mask.
    ExpectPointer(home->cardDrawBtn, "", true);
    TapThrough(home->cardDrawBtn);
    Ref<UI::DrawCardPanel> packs = Panel<UI::DrawCardPanel>(UIName::DrawCardPanel);
    ExpectPointer(packs->SilverBlueCardBag, "每日拥有3次免费抽卡机会", true);
    TapThrough(packs->SilverBlueCardBag);
    steps.push_back(Stored());
    EXPECT_EQ(packs->Chances(0), 2) << "the pack's own free draw ran";
    ASSERT_TRUE(RunUntil([&] { return packs->doubleVideoBtn->Owner().ActiveInHierarchy(); }, 5));
    TapThrough(packs->doubleVideoBtn);
    ExpectPointer(packs->DeadPurpleCardBag, "高级卡包可通过观看广告开启", false);
    TapCovered(packs->DeadPurpleCardBag);
    EXPECT_FALSE(Overlay()->Owner().ActiveSelf());
    TapThrough(Ref<engine::Component>(packs->GetTransform().Find("Panel/CloseBtn")));
    WaitHidden(UIName::DrawCardPanel);

    // SelectCharacter: the select button, then the first hunter card; the next tap ends the tutorial.
    ExpectPointer(home->selectCharacterBtn, "", true);
    TapThrough(home->selectCharacterBtn);
    steps.push_back(Stored());
    Ref<UI::RoleSelectPanel> roles = Panel<UI::RoleSelectPanel>(UIName::RoleSelectPanel);
    const Ref<engine::Component> hunterCard(roles->RoleCard_blueParent->GetTransform().Child(0));
    ExpectPointer(hunterCard->Owner().GetComponent<UIButton>(), "点击追捕者角色可切换阵营", false);
    TapCovered(hunterCard);
    StepFrames(2);
    EXPECT_FALSE(Overlay()) << "the overlay went with the tutorial";
    EXPECT_EQ(Game()->guide->step(), nullptr);

    EXPECT_EQ(steps, (std::vector<std::int32_t>{1, 11, 21, 31, 41, 51}));
    EXPECT_EQ(StepMessages(), (std::vector<std::string>{
                                  "guide step=进入结算引导",
                                  "guide step=结束结算引导",
                                  "guide step=进入道具卡引导",
                                  "guide step=结束道具卡引导",
                                  "guide step=进入卡包引导",
                                  "guide step=结束卡包引导",
                                  "guide step=进入切换角色引导",
                              }));
    // Every screen but the overlay was opened by a tap of the player or by the game's own flow.
    std::vector<std::string> screens;
    for (const std::string& s : shown)
        if (s != "GuidePanel" && s != "LoadPage" && s != "EmptyPage" && s != "FadePanel") screens.push_back(s);
    EXPECT_EQ(screens, (std::vector<std::string>{"SkinTryPlayPanel", "StageEndPanel", "HomePage", "CDBoxPanel",
                                                 "ItemCardPanel", "DrawCardPanel", "RoleSelectPanel"}));
    EXPECT_EQ(Ui()->GetActivePanelCount(false), 1) << "the role selection, and nothing opened after the last tap";
}

INSTANTIATE_TEST_SUITE_P(Sides, GuideCtrlerSideTest,
                         ::testing::Values(Side{"Escaper", true, 1004}, Side{"Hunter", false, 1002}),
                         [](const auto& info) { return std::string(info.param.name); });

// A stored step of the tutorial is kept; a value that is none of its steps resumes at the nearest earlier step
// (the start for values below it), stored at once, with an error.
TEST_F(GuideCtrlerTest, ARestartResumesAtItsFlowAndAForeignStepAtTheNearestEarlierOne) {
    struct Case {
        std::int32_t stored;
        std::int32_t resumed;
    };
    const Case cases[] = {{1, 1},   {11, 11}, {21, 21}, {31, 31}, {41, 41}, {51, 51},
                          {12, 11}, {29, 21}, {50, 41}, {57, 51}, {0, 1},   {-7, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        auto store = engine::PrefStore::Open({});
        LocalStorageStoreScope scope(*store);
        store->SetInt(kStepKey, c.stored);
        log.Clear();
        GuideCtrler guide(Ref<UIMgr>{});
        EXPECT_EQ(store->GetInt(kStepKey), c.resumed);
        EXPECT_EQ(guide.step()->Value(), c.resumed);
        const bool foreign = c.stored != c.resumed;
        EXPECT_EQ(log.Contains(engine::LogLevel::Error,
                               fmt::format("[GuideCtrler] the saved step {} is none of the tutorial's steps; resuming "
                                           "at step {}",
                                           c.stored, c.resumed)),
                  foreign);
    }
}

struct Restart {
    const char* name;
    std::int32_t stored;
    const char* button;  // the home button pointed at; none: the tutorial has ended and shows nothing
};

void PrintTo(const Restart& restart, std::ostream* os) { *os << restart.name; }

class GuideCtrlerRestartTest : public GuideCtrlerTest, public ::testing::WithParamInterface<Restart> {};

TEST_P(GuideCtrlerRestartTest, TheHomePagePointsAtTheButtonOfTheResumedFlow) {
    const Restart c = GetParam();
    LocalStorageStore().SetInt(kStepKey, c.stored);
    ASSERT_TRUE(BootAndRecord());
    StepFrames(2);
    if (!c.button) {
        EXPECT_FALSE(Overlay()) << "a finished tutorial never builds its overlay";
        // Nor does it act on the stage-end panel: the panel's own box only.
        Ui()->ShowPanel(UIName::StageEndPanel);
        StepFrames(2);
        EXPECT_FALSE(Overlay());
        EXPECT_EQ(LocalStorageStore().GetString("treasureBoxCounts_S"), "1");
        EXPECT_EQ(Stored(), 51);
        return;
    }
    ASSERT_TRUE(Overlay() && Overlay()->Owner().ActiveSelf());
    ASSERT_TRUE(Overlay()->Target());
    EXPECT_EQ(Overlay()->Target()->Owner().Name(), c.button);
    TapCovered(Ref<engine::Component>(Home()->GetTransform().Find("RoleBtn")));
}

INSTANTIATE_TEST_SUITE_P(Steps, GuideCtrlerRestartTest,
                         ::testing::Values(Restart{"CardSet", 21, "CardSetBtn"},
                                           Restart{"ForeignInCardDraw", 33, "CardDrawBtn"},
                                           Restart{"Finished", 51, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

// The card-set step never points at a card the side cannot take into its loadout: without the awarded card among
// the collected ones (a restart on the other side, say), the step is passed over.
TEST_F(GuideCtrlerTest, TheCardSetStepIsPassedOverWithoutAUsableCard) {
    LocalStorageStore().SetInt(kStepKey, 21);
    ASSERT_TRUE(BootAndRecord());
    ItemCard::Mgr::myModelsFromId().at("1004")->data->lv().Value(0);
    ExpectPointer(Home()->cardSetBtn, "", true);
    TapThrough(Home()->cardSetBtn);
    StepFrames(2);
    EXPECT_EQ(Stored(), 31);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[GuideCtrler] no usable collected card [1004] on the escaper side; the card-set step is "
                             "passed over"));
    EXPECT_FALSE(Overlay()->Owner().ActiveSelf()) << "nothing on the panel is pointed at";
    EXPECT_TRUE(StepMessages().empty());
    // Closing the panel leads on to the card packs.
    Ref<UI::ItemCardPanel> cards = Panel<UI::ItemCardPanel>(UIName::ItemCardPanel);
    TapThrough(Ref<engine::Component>(cards->GetTransform().Find("BottomBtnList/CloseBtn")));
    WaitHidden(UIName::ItemCardPanel);
    ExpectPointer(Home()->cardDrawBtn, "", true);
}

// Box 1's pointer waits for the award view of box 0 to close; a panel closed first takes the wait with it, so no
// pointer turns up on a later opening of the panel, in another flow.
TEST_F(GuideCtrlerTest, ThePointerAfterTheAwardGoesWithAPanelClosedFirst) {
    LocalStorageStore().SetInt(kStepKey, 11);
    LocalStorageStore().SetString("treasureBoxCounts_S", "2");
    ASSERT_TRUE(BootAndRecord());
    ExpectPointer(Home()->cdBoxBtn, "", true);
    TapThrough(Home()->cdBoxBtn);
    Ref<UI::CDBoxPanel> boxes = Panel<UI::CDBoxPanel>(UIName::CDBoxPanel);
    ExpectPointer(boxes->DrawBtn(0), "胜利后可获得宝箱，点击开启获得奖励", true);
    TapThrough(boxes->DrawBtn(0));
    ASSERT_TRUE(boxes->GetAwardInterface->ActiveSelf());
    TapThrough(Ref<engine::Component>(boxes->GetTransform().Find("Panel/CloseBtn")));
    WaitHidden(UIName::CDBoxPanel);
    ExpectPointer(Home()->cardSetBtn, "", true);

    Ui()->ShowPanel(UIName::CDBoxPanel);  // its opening closes the award view
    StepFrames(5);
    EXPECT_NE(Overlay()->Target(), Ref<engine::Transform>(boxes->DrawBtn(1)->GetTransform()));
    EXPECT_FALSE(Overlay()->Owner().ActiveSelf()) << "the opening hid the old pointer and showed none";
}

}  // namespace
}  // namespace Orvane::testing
