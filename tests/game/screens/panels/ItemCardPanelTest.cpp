#include "game/screens/panels/ItemCardPanel.h"

#include "tests/game/screens/support/HomeScreensFixture.h"
#include "game/screens/cards/GuideVideo.h"
#include "game/screens/cards/GuideVideoPlayer.h"
#include "game/shell/data/DataItemCard.h"
#include "game/shell/data/DataMgr.h"
#include "game/shell/model/ItemCardMgr.h"
#include "game/shell/model/ModelItemCard.h"
#include "framework/core/storage/LocalStorageStore.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/video/VideoPlayer.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Orvane::testing {
namespace {

using engine::Ref;
using UI::ItemClickState;

// A guide-clip player that notes what it is asked.
struct RecordingVideo : UI::GuideVideo {
    std::vector<std::string>* calls;
    Ref<engine::RawImage> picture;
    explicit RecordingVideo(std::vector<std::string>* c) : calls(c) {}
    void Load(const std::string& path, Ref<engine::RawImage> on) override {
        calls->push_back("load " + path);
        picture = on;
    }
    void Stop() override { calls->push_back("stop"); }
    void Unload() override { calls->push_back("unload"); }
};

class ItemCardPanelTest : public HomeScreensFixture {
protected:
    ~ItemCardPanelTest() override { UI::GuideVideo::Install(nullptr); }

    Ref<UI::ItemCardPanel> Open() {
        EXPECT_TRUE(TapOn(Ui()->curPage(), "CardSetBtn"));
        StepFrames(1);
        return engine::RefCast<UI::ItemCardPanel>(Ui()->GetPanel(UIName::ItemCardPanel));
    }
    // A tap on a grid cell (the cells of a grid share their object name, so a tap by path would find the first).
    void Tap(const Ref<UI::NewItemCard>& cell) {
        ASSERT_TRUE(cell);
        cell->ItemBtn->EnumTouch();
        StepFrames(1);
    }
    static Ref<UI::NewItemCard> Cell(const std::vector<Ref<UI::NewItemCard>>& cells, const std::string& id) {
        for (const auto& c : cells)
            if (c->NameId() == id) return c;
        return {};
    }
    static std::vector<std::string> Ids(const std::vector<Ref<UI::NewItemCard>>& cells) {
        std::vector<std::string> ids;
        for (const auto& c : cells) ids.push_back(c->NameId());
        return ids;
    }
    static void Collect(const std::string& id) { ItemCard::Mgr::myModelsFromId().at(id)->data->lv().Value(1); }
};

// Both grids in registry order, the side's lock notices, the scroll content's height and the header.
TEST_F(ItemCardPanelTest, TheGridsShowCollectedAndMissingCards) {
    ASSERT_TRUE(BootHome());
    Collect("1004");  // escapers only
    Collect("1006");
    Ref<UI::ItemCardPanel> panel = Open();
    ASSERT_TRUE(panel);
    EXPECT_EQ(Ids(panel->collectedList), (std::vector<std::string>{"1001", "1003", "1004", "1006"}));
    EXPECT_EQ(Ids(panel->noncollectList), (std::vector<std::string>{"1002", "1005", "1007"}));
    EXPECT_FLOAT_EQ(panel->ItemScroll->content->SizeDelta().y, (1 + 1) * 184 + 216);
    EXPECT_EQ(Cell(panel->collectedList, "1001")->ClickState(), ItemClickState::Select);
    EXPECT_EQ(Cell(panel->collectedList, "1004")->ClickState(), ItemClickState::Unlock);
    EXPECT_EQ(Cell(panel->noncollectList, "1002")->ClickState(), ItemClickState::Lock);
    EXPECT_EQ(Cell(panel->collectedList, "1006")->LvShow->text, "1级");
    EXPECT_EQ(Cell(panel->collectedList, "1006")->LvSliderValue->text, "0 / 50");
    EXPECT_EQ(Cell(panel->collectedList, "1001")->ItemIcon->sprite->name, "1001");
    EXPECT_FALSE(Cell(panel->collectedList, "1004")->LockMask->ActiveSelf());
    engine::Transform& down = panel->panelAniDown->GetTransform();
    EXPECT_EQ(down.Find("downImage_Parent/icp_playerCampText")->Owner().GetComponent<engine::Text>()->text, "逃生者");
    EXPECT_EQ(down.Find("downImage_Parent/icp_playerNameText")->Owner().GetComponent<engine::Text>()->text, "迅逸者");

    Ui()->HidePanel(UIName::ItemCardPanel);
    StepFrames(1);
    UINumericalValueControl::atPresentCamp = "H";
    GetEngine().Prefs().SetString("roleSkin_S", "H|1001|default");
    panel = Open();
    Ref<UI::NewItemCard> highJump = Cell(panel->collectedList, "1004");
    EXPECT_TRUE(highJump->LockMask->ActiveSelf());
    EXPECT_EQ(highJump->LockNotice->text, "仅逃生者可用");
    EXPECT_FALSE(highJump->ItemBtn->Interactable());
    EXPECT_EQ(down.Find("downImage_Parent/icp_playerCampText")->Owner().GetComponent<engine::Text>()->text, "追捕者");
}

// In every cell the level reads under the icon (at its native size) and over the fragment bar, inside the cell.
TEST_F(ItemCardPanelTest, ACellShowsItsLevelUnderTheIcon) {
    ASSERT_TRUE(BootHome());
    Ref<UI::ItemCardPanel> panel = Open();
    ASSERT_TRUE(panel);
    // Top and bottom of an object's rectangle, in the canvas's space.
    auto span = [](engine::Component& c) {
        std::array<engine::Vector3, 4> corners;  // bottom-left, top-left, top-right, bottom-right
        auto* rect = dynamic_cast<engine::RectTransform*>(&c.GetTransform());
        EXPECT_NE(rect, nullptr);
        if (rect) rect->GetWorldCorners(corners);
        return std::pair<float, float>(corners[1].y, corners[0].y);
    };
    for (const auto* cells : {&panel->collectedList, &panel->noncollectList}) {
        for (const Ref<UI::NewItemCard>& cell : *cells) {
            SCOPED_TRACE(cell->NameId());
            const auto [cellTop, cellBottom] = span(*cell);
            const auto [iconTop, iconBottom] = span(*cell->ItemIcon);
            const auto [levelTop, levelBottom] = span(*cell->LvShow);
            const auto [barTop, barBottom] = span(*cell->LvSliderValue);
            EXPECT_LE(iconTop, cellTop + 1e-3f);
            EXPECT_LE(levelTop, iconBottom + 1e-3f);
            EXPECT_LE(barTop, levelBottom + 1e-3f);
            EXPECT_GE(barBottom, cellBottom - 1e-3f);
        }
    }
}

// A tap on a cell puts the frame on it with the actions of its state and plays its guide clip.
TEST_F(ItemCardPanelTest, ATappedCardGetsTheFrameAndItsClip) {
    std::vector<std::string> calls;
    auto recording = std::make_unique<RecordingVideo>(&calls);
    RecordingVideo* video = recording.get();
    UI::GuideVideo::Install(std::move(recording));
    ASSERT_TRUE(BootHome());
    Ref<UI::ItemCardPanel> panel = Open();
    ASSERT_TRUE(panel);
    struct Case {
        const char* id;
        bool collected;
        const char* group;
    };
    const Case cases[] = {{"1001", true, "UseBtnList"}, {"1002", false, "LockBtnList"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        calls.clear();
        Ref<UI::NewItemCard> cell = Cell(c.collected ? panel->collectedList : panel->noncollectList, c.id);
        Tap(cell);
        ASSERT_TRUE(panel->SelectBorder->Owner().ActiveSelf());
        for (const char* group : {"LockBtnList", "UnlockBtnList", "UseBtnList"})
            EXPECT_EQ(panel->SelectBorder->GetTransform().Find(group)->Owner().ActiveSelf(),
                      std::string(group) == c.group);
        EXPECT_EQ(panel->m_CurrentClickModel->config->id, c.id);
        // The clip path takes the card's configured path as it is.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].rfind("load GuideVideo/", 0), 0u) << calls[0];
        EXPECT_EQ(calls[0].substr(calls[0].size() - 4), ".mp4");
        EXPECT_EQ(video->picture, panel->VideoRoot->Owner().GetComponent<engine::RawImage>());
    }
    calls.clear();
    Ui()->HidePanel(UIName::ItemCardPanel);
    EXPECT_EQ(calls, (std::vector<std::string>{"unload", "stop"}));
}

// The game's own player (installed at start-up): a tap loads the card's clip onto VideoRoot's picture; the clip
// starts when the picture has faded in, lasts the length its file gives (read headless, nothing decoded) and ends
// then; a tap on another card while one plays switches at once; hiding the panel stops and unloads it.
TEST_F(ItemCardPanelTest, ATappedCardsClipPlaysOnTheVideoPlayer) {
    ASSERT_TRUE(BootHome());
    ASSERT_NE(dynamic_cast<UI::GuideVideoPlayer*>(&UI::GuideVideo::Current()), nullptr);
    Ref<UI::ItemCardPanel> panel = Open();
    ASSERT_TRUE(panel);
    int ends = 0;
    UI::GuideVideo::Current().onEnd = [&] { ++ends; };
    Tap(Cell(panel->collectedList, "1001"));
    Ref<engine::VideoPlayer> player = panel->VideoRoot->Owner().GetComponent<engine::VideoPlayer>();
    ASSERT_TRUE(player);
    EXPECT_TRUE(player->IsLoaded());
    EXPECT_EQ(player->videoPath, "GuideVideo/1001.mp4");
    EXPECT_FALSE(player->Decoding());
    EXPECT_NEAR(player->Length(), 4.0, 0.05);  // the shipped clips are 4 s long
    EXPECT_FALSE(player->IsPlaying()) << "the picture is still fading in";
    ASSERT_TRUE(RunUntil([&] { return player->IsPlaying(); }, 1));
    EXPECT_TRUE(panel->VideoRoot->Owner().ActiveSelf());
    EXPECT_NEAR(player->Time(), 0, 1e-9);
    const double start = GetEngine().TimeData().time;
    ASSERT_TRUE(RunUntil([&] { return ends > 0; }, 6));
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(GetEngine().TimeData().time - start, player->Length(), 2 * GetEngine().FrameStep());
    EXPECT_TRUE(player->IsPlaying()) << "it plays on from the start";

    Tap(Cell(panel->collectedList, "1003"));
    EXPECT_EQ(player->videoPath, "GuideVideo/1003.mp4");
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_LT(player->Time(), 2 * GetEngine().FrameStep());

    Ui()->HidePanel(UIName::ItemCardPanel);
    EXPECT_FALSE(player->IsLoaded());
    EXPECT_FALSE(player->IsPlaying());
    ends = 0;
    AdvanceSeconds(5);
    EXPECT_EQ(ends, 0);
}

// A card whose clip is missing: the error names the clip's path, the picture shows none, and the panel goes on (the
// frame is on the card, the next card's clip plays).
TEST_F(ItemCardPanelTest, AMissingClipIsLoggedAndThePanelGoesOn) {
    ASSERT_TRUE(BootHome());
    EditCardRecord("1001", [](ItemCardData& r) { r.MoviePath = "gone/1001"; });
    Ref<UI::ItemCardPanel> panel = Open();
    ASSERT_TRUE(panel);
    log.Clear();
    Tap(Cell(panel->collectedList, "1001"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[GuideVideo/gone/1001.mp4]"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << ::testing::PrintToString(log.Texts(engine::LogLevel::Error));
    Ref<engine::VideoPlayer> player = panel->VideoRoot->Owner().GetComponent<engine::VideoPlayer>();
    ASSERT_TRUE(player);
    EXPECT_FALSE(player->IsLoaded());
    EXPECT_TRUE(panel->SelectBorder->Owner().ActiveSelf());
    EXPECT_EQ(panel->m_CurrentClickModel->config->id, "1001");
    AdvanceSeconds(1);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(panel->VideoRoot->Owner().GetComponent<engine::RawImage>()->texture);

    Tap(Cell(panel->collectedList, "1003"));
    EXPECT_TRUE(player->IsLoaded());
    EXPECT_TRUE(player->IsPlaying());
    ASSERT_TRUE(TapOn(panel, "item_detail"));
    EXPECT_TRUE(panel->ItemDetail->Owner().ActiveSelf());
}

// Use, then a slot: the card goes into the loadout; take-down empties its slot. Each step is in the store at
// once, so that a process ending with the panel open keeps them: a child process makes the edits and ends at once
// (no hide, no destructor, no shutdown), then the store is opened again from its file.
TEST_F(ItemCardPanelTest, LoadoutEditsSurviveARestart) {
    const std::filesystem::path file = temp.Path() / "prefs.sqlite";
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        [&] {
            auto store = engine::PrefStore::Open({.file = file});
            LocalStorageStoreScope scope(*store);
            ASSERT_TRUE(BootHome());
            Collect("1005");
            Ref<UI::ItemCardPanel> panel = Open();
            ASSERT_TRUE(panel);
            Tap(Cell(panel->collectedList, "1005"));
            ASSERT_TRUE(TapOn(panel, "item_use"));
            EXPECT_TRUE(panel->IsExchange);
            EXPECT_TRUE(panel->BlackMask->Owner().ActiveSelf());
            ASSERT_TRUE(TapOn(panel, "Slot2"));
            EXPECT_FALSE(panel->IsExchange);
            EXPECT_FALSE(panel->BlackMask->Owner().ActiveSelf());
            EXPECT_EQ(panel->BottomList[2]->NameId(), "1005");
            // 1001 comes down.
            Tap(Cell(panel->collectedList, "1001"));
            ASSERT_TRUE(TapOn(panel, "item_down"));
            EXPECT_EQ(panel->BottomList[0]->NameId(), "");
            EXPECT_EQ(panel->Loadout(), (std::vector<std::int32_t>{1003, 1005}));
            store->Commit();  // the engine commits its store at the end of every frame that changed it
        }();
        std::fflush(nullptr);
        std::_Exit(HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the edits failed in the child process";
    auto store = engine::PrefStore::Open({.file = file});
    EXPECT_EQ(store->GetString("UserSkillData"), R"({"HunterList":[1001,1003],"EscaperList":[1003,1005]})");
    EXPECT_EQ(store->GetInt("Orvane.Data.ItemCard.MyData.1005.isUse_B", -1), 1);
    EXPECT_EQ(store->GetInt("Orvane.Data.ItemCard.MyData.1001.isUse_B", -1), 0);
    LocalStorageStoreScope scope(*store);
    LoadShippedConfig();  // the card records a new process reads first
    DataMgr reread;
    EXPECT_EQ(reread.UserSData.EscaperList, (std::vector<std::int32_t>{1003, 1005}));
}

// The hunter always carries its rocket launcher: its take-down does nothing.
TEST_F(ItemCardPanelTest, TheHuntersRocketLauncherCannotBeTakenDown) {
    ASSERT_TRUE(BootHome());
    UINumericalValueControl::atPresentCamp = "H";
    GetEngine().Prefs().SetString("roleSkin_S", "H|1001|default");
    Ref<UI::ItemCardPanel> panel = Open();
    ASSERT_TRUE(panel);
    ASSERT_FALSE(panel->isJudge_thief);
    Tap(Cell(panel->collectedList, "1003"));
    ASSERT_TRUE(panel->SelectBorder->GetTransform().Find("UseBtnList")->Owner().ActiveSelf());
    ASSERT_TRUE(TapOn(panel, "item_down"));
    EXPECT_EQ(panel->Loadout(), (std::vector<std::int32_t>{1001, 1003}));
    EXPECT_EQ(panel->BottomList[1]->NameId(), "1003");
    EXPECT_TRUE(ItemCard::Mgr::myModelsFromId().at("1003")->data->isUse().Value());
    // 1001 comes down as any card does.
    Tap(Cell(panel->collectedList, "1001"));
    ASSERT_TRUE(TapOn(panel, "item_down"));
    EXPECT_EQ(panel->Loadout(), (std::vector<std::int32_t>{1003}));
}

}  // namespace
}  // namespace Orvane::testing
