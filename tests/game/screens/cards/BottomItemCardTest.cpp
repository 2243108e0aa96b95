#include "game/screens/cards/BottomItemCard.h"

#include "tests/game/screens/support/HomeScreensFixture.h"
#include "game/screens/panels/ItemCardPanel.h"
#include "game/shell/data/DataItemCard.h"
#include "game/shell/data/DataMgr.h"
#include "game/shell/model/ItemCardMgr.h"
#include "game/shell/model/ModelItemCard.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Orvane::testing {
namespace {

using engine::Ref;
using UI::BottomState;

class BottomItemCardTest : public HomeScreensFixture {
protected:
    // The item-card panel opened by the home page's card-set button.
    Ref<UI::ItemCardPanel> Open() {
        EXPECT_TRUE(TapOn(Ui()->curPage(), "CardSetBtn"));
        return engine::RefCast<UI::ItemCardPanel>(Ui()->GetPanel(UIName::ItemCardPanel));
    }
    static std::shared_ptr<Model::ItemCard::Base> Card(const std::string& id) {
        return ItemCard::Mgr::myModelsFromId().at(id);
    }
    static std::vector<BottomState> States(const Ref<UI::ItemCardPanel>& panel) {
        std::vector<BottomState> states;
        for (const auto& slot : panel->BottomList) states.push_back(slot->State());
        return states;
    }
    static std::string Frame(const Ref<UI::BottomItemCard>& slot) {
        return slot->QualityBg->sprite ? slot->QualityBg->sprite->path : std::string();
    }
    std::string SavedLoadouts() { return GetEngine().Prefs().GetString("UserSkillData"); }
};

TEST_F(BottomItemCardTest, SlotsShowTheLoadoutThenEmptyThenLocked) {
    ASSERT_TRUE(BootHome());
    Game()->data().UserSData.EscaperList = {1001, 1005, 1003, 1002, 1004};  // 1005 is not collected
    Ref<UI::ItemCardPanel> panel = Open();
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->BottomList.size(), 5u);
    EXPECT_EQ(States(panel), (std::vector<BottomState>{BottomState::Use, BottomState::Lock, BottomState::Use,
                                                       BottomState::Lock, BottomState::Lock}));
    EXPECT_EQ(panel->BottomList[0]->NameId(), "1001");
    EXPECT_EQ(Frame(panel->BottomList[0]), "Sprite/ItemQuality/daojukuang-1");
    EXPECT_EQ(Frame(panel->BottomList[2]), "Sprite/ItemQuality/daojukuang-3");
    EXPECT_EQ(panel->BottomList[2]->ItemIcon->sprite->name, "1003");
    EXPECT_TRUE(panel->BottomList[0]->ItemIcon->Owner().ActiveSelf());
    EXPECT_TRUE(panel->BottomList[4]->LockObject->ActiveSelf());

    Game()->data().UserSData.EscaperList = {1001};
    panel->ShowBottomItem();
    EXPECT_EQ(States(panel), (std::vector<BottomState>{BottomState::Use, BottomState::Empty, BottomState::Empty,
                                                       BottomState::Empty, BottomState::Lock}));
    EXPECT_TRUE(panel->BottomList[1]->EmptyTxt->ActiveSelf());
    EXPECT_FALSE(panel->BottomList[1]->ItemIcon->Owner().ActiveSelf());
    EXPECT_EQ(Frame(panel->BottomList[1]), "Sprite/ItemQuality/daojukuang-4");
}

// In exchange mode a tap on a slot puts the chosen card there; a replaced card leaves the loadout first, and
// every change is in the store at once.
TEST_F(BottomItemCardTest, ATapInExchangeModePlacesTheChosenCard) {
    ASSERT_TRUE(BootHome());
    Card("1002")->data->lv().Value(1);
    Ref<UI::ItemCardPanel> panel = Open();
    ASSERT_TRUE(panel);
    ASSERT_EQ(Game()->data().UserSData.EscaperList, (std::vector<std::int32_t>{1001, 1003}));

    // Outside exchange mode a tap changes nothing; a locked slot logs its refusal.
    panel->m_CurrentClickModel = Card("1002");
    ASSERT_TRUE(TapOn(panel, "Slot2"));
    EXPECT_EQ(panel->BottomList[2]->State(), BottomState::Empty);
    log.Clear();
    ASSERT_TRUE(TapOn(panel, "Slot4"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Locking"));

    // Replacing 1001 in slot 0: the list keeps its length.
    panel->StartExchange();
    ASSERT_TRUE(TapOn(panel, "Slot0"));
    EXPECT_FALSE(panel->IsExchange);
    EXPECT_EQ(panel->BottomList[0]->NameId(), "1002");
    EXPECT_EQ(Game()->data().UserSData.EscaperList, (std::vector<std::int32_t>{1003, 1002}));
    EXPECT_FALSE(Card("1001")->data->isUse().Value());
    EXPECT_TRUE(Card("1002")->data->isUse().Value());
    EXPECT_EQ(SavedLoadouts(), R"({"HunterList":[1001,1003],"EscaperList":[1003,1002]})");
    EXPECT_FLOAT_EQ(panel->BottomList[0]->HeightLightBorder->color.a, 1.0f);

    // An empty slot takes the card too (one already listed is not added twice).
    panel->m_CurrentClickModel = Card("1001");
    panel->StartExchange();
    ASSERT_TRUE(TapOn(panel, "Slot3"));
    EXPECT_EQ(Game()->data().UserSData.EscaperList, (std::vector<std::int32_t>{1003, 1002, 1001}));
    EXPECT_EQ(SavedLoadouts(), R"({"HunterList":[1001,1003],"EscaperList":[1003,1002,1001]})");
}

TEST_F(BottomItemCardTest, TheHuntersRocketLauncherSlotRefusesReplacement) {
    ASSERT_TRUE(BootHome());
    UINumericalValueControl::atPresentCamp = "H";
    Ref<UI::ItemCardPanel> panel = Open();
    ASSERT_TRUE(panel);
    ASSERT_FALSE(panel->isJudge_thief);
    ASSERT_EQ(panel->BottomList[1]->NameId(), "1003");
    panel->m_CurrentClickModel = Card("1001");
    panel->StartExchange();
    ASSERT_TRUE(TapOn(panel, "Slot1"));
    EXPECT_TRUE(panel->IsExchange) << "exchange mode goes on";
    EXPECT_EQ(panel->BottomList[1]->NameId(), "1003");
    EXPECT_EQ(Game()->data().UserSData.HunterList, (std::vector<std::int32_t>{1001, 1003}));
}

// While exchange mode lasts, every slot that is not locked jiggles about its place once a second and comes back to
// it; locked slots stay still, and so does every slot outside exchange mode.
TEST_F(BottomItemCardTest, TheOpenSlotsJiggleInExchangeModeAndComeBackToTheirPlaces) {
    ASSERT_TRUE(BootHome());
    Ref<UI::ItemCardPanel> panel = Open();
    ASSERT_TRUE(panel);
    ASSERT_EQ(States(panel)[0], BottomState::Use);
    ASSERT_EQ(States(panel)[4], BottomState::Lock);
    auto rectOf = [&](std::size_t slot) {
        return engine::RefCast<engine::RectTransform>(
            engine::Ref<engine::Transform>(panel->BottomList[slot]->GetTransform()));
    };
    std::vector<engine::Vector2> home;
    for (std::size_t i = 0; i < panel->BottomList.size(); ++i) home.push_back(rectOf(i)->AnchoredPosition());
    // The farthest each slot gets from its place over the seconds given, a frame at a time.
    auto farthest = [&](double seconds) {
        std::vector<float> most(home.size(), 0.0f);
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            StepFrames(1);
            for (std::size_t i = 0; i < home.size(); ++i)
                most[i] = std::max(most[i], (rectOf(i)->AnchoredPosition() - home[i]).magnitude());
        }
        return most;
    };
    EXPECT_EQ(farthest(2.5), std::vector<float>(home.size(), 0.0f)) << "outside exchange mode";

    panel->m_CurrentClickModel = Card("1001");
    panel->StartExchange();
    const std::vector<float> most = farthest(2.5);
    for (std::size_t i = 0; i < home.size(); ++i) {
        SCOPED_TRACE(i);
        if (States(panel)[i] == BottomState::Lock) {
            EXPECT_EQ(most[i], 0.0f);
        } else {
            EXPECT_GT(most[i], 5.0f);
            EXPECT_LE(most[i], 20.0f);
        }
    }
    panel->IsExchange = false;
    AdvanceSeconds(0.5);
    for (std::size_t i = 0; i < home.size(); ++i) EXPECT_EQ(rectOf(i)->AnchoredPosition(), home[i]) << i;
    EXPECT_EQ(farthest(2.5), std::vector<float>(home.size(), 0.0f)) << "after exchange mode";
}

// The read-only rows of other panels: the slot shows what it is given and takes no taps.
TEST_F(BottomItemCardTest, AReadOnlySlotShowsItsGivenStateAndTakesNoTaps) {
    ASSERT_TRUE(BootHome());
    Ref<UI::ItemCardPanel> panel = Open();
    ASSERT_TRUE(panel);
    Ref<UI::BottomItemCard> slot = panel->BottomList[2];
    slot->InitCard(Card("1006"), false, BottomState::Use);
    EXPECT_EQ(slot->State(), BottomState::Empty) << "the state is shown, not recorded";
    EXPECT_TRUE(slot->ItemIcon->Owner().ActiveSelf());
    EXPECT_EQ(Frame(slot), "Sprite/ItemQuality/daojukuang-3");
    panel->m_CurrentClickModel = Card("1001");
    panel->StartExchange();
    TapOn(panel, "Slot2");
    EXPECT_TRUE(panel->IsExchange);
    EXPECT_EQ(slot->NameId(), "1006");
}

}  // namespace
}  // namespace Orvane::testing
