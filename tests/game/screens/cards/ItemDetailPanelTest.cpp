#include "game/screens/cards/ItemDetailPanel.h"

#include "tests/game/screens/support/HomeScreensFixture.h"
#include "game/screens/home/UIFunctionRealization.h"
#include "game/screens/panels/ItemCardPanel.h"
#include "game/stage/buff/HighJump.h"
#include "game/stage/mono/Cube.h"
#include "game/stage/role/RoleBase.h"
#include "game/shell/data/DataItemCard.h"
#include "game/shell/model/ItemCardMgr.h"
#include "game/shell/model/ModelItemCard.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvane::testing {
namespace {

using engine::Ref;
using UI::ItemClickState;

class ItemDetailPanelTest : public HomeScreensFixture {
protected:
    Ref<UI::ItemCardPanel> Open() {
        EXPECT_TRUE(TapOn(Ui()->curPage(), "CardSetBtn"));
        StepFrames(1);
        return engine::RefCast<UI::ItemCardPanel>(Ui()->GetPanel(UIName::ItemCardPanel));
    }
    static std::shared_ptr<Model::ItemCard::Base> Card(const std::string& id) {
        return ItemCard::Mgr::myModelsFromId().at(id);
    }
    // The shown rows as "name=value".
    static std::vector<std::string> Rows(const Ref<UI::ItemDetailPanel>& view) {
        std::vector<std::string> rows;
        for (std::size_t i = 0; i < view->DescriptionRoot->ChildCount(); ++i) {
            engine::Transform& row = *view->DescriptionRoot->Child(i);
            if (!row.Owner().ActiveSelf()) continue;
            EXPECT_FALSE(row.Find("desc_additional")->Owner().ActiveSelf());
            rows.push_back(row.Find("desc_name")->Owner().GetComponent<engine::Text>()->text + "=" +
                           row.Find("desc_cost")->Owner().GetComponent<engine::Text>()->text);
        }
        return rows;
    }
};

// The rows come from the card's record, the level's value in place of its placeholder; the high jump's rows are
// what its buff does in a match (10 s, jump x1.5).
TEST_F(ItemDetailPanelTest, TheRowsAreFilledFromTheConfiguration) {
    struct Case {
        const char* id;
        std::int32_t level;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"1004", 0, {"冷却时间=12秒", "持续时间=10秒", "跳跃高度=x1.5"}},
        {"1004", 1, {"冷却时间=12秒", "持续时间=10秒", "跳跃高度=x1.5"}},
        {"1002", 1, {"冷却时间=20秒", "伤害=33", "眩晕时间=3秒"}},
        {"1002", 3, {"冷却时间=20秒", "伤害=40", "眩晕时间=3秒"}},
        {"1001", 2, {"冷却时间=15秒", "持续时间=5秒", "移动速度=+35%"}},
        {"1007", 2, {"冷却时间=20秒", "持续时间=5.5秒"}},  // two rows: the others hidden
        {"1003", 2, {"冷却时间=25秒", "伤害=60", "装填时间=3秒"}},
        {"1005", 5, {"冷却时间=30秒", "恢复生命=140"}},
        {"1006", 4, {"冷却时间=40秒", "持续时间=19秒", "移动速度=+100%"}},
    };
    ASSERT_TRUE(BootHome());
    Ref<UI::ItemCardPanel> panel = Open();
    ASSERT_TRUE(panel);
    Ref<UI::ItemDetailPanel> view = panel->ItemDetail;
    ASSERT_TRUE(view);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " level " + std::to_string(c.level));
        Card(c.id)->data->lv().Value(c.level);
        panel->ShowItemDetailPanel(ItemClickState::Unlock, Card(c.id));
        EXPECT_TRUE(view->Owner().ActiveSelf());
        EXPECT_EQ(Rows(view), c.rows);
        EXPECT_EQ(view->ItemLvTxt->text, std::to_string(c.level) + "级");
        EXPECT_EQ(view->ItemIcon->sprite->name, c.id);
        ASSERT_EQ(view->ModelRoot->ChildCount() > 0, true);
    }

    // The high jump's rows say what its buff does in a match, at every level: its fixed duration and the jump
    // multiplier with its term added (from 1).
    const PlayStage::Buff::HighJump buff;
    const std::string duration = fmt::format("持续时间={}秒", buff.cd());
    const std::string jump = fmt::format("跳跃高度=x{}", 1 + PlayStage::Buff::HighJump::kJumpMul);
    for (std::int32_t level = 0; level <= 5; ++level) {
        SCOPED_TRACE(level);
        Card("1004")->data->lv().Value(level);
        panel->ShowItemDetailPanel(ItemClickState::Unlock, Card("1004"));
        const std::vector<std::string> rows = Rows(view);
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[1], duration);
        EXPECT_EQ(rows[2], jump);
    }
}

// A card whose preview is the stage's own cube shows it standing still: the cube's stage behaviour is switched off
// before it starts, so it neither grows out of the ground nor goes after its time.
TEST_F(ItemDetailPanelTest, AStageCubeInThePreviewNeitherGrowsNorGoes) {
    ASSERT_TRUE(BootHome());
    EditCardRecord("1007", [](ItemCardData& record) { record.ModelPath = "Prefab/Stage/Item/Cube/1001"; });
    Ref<UI::ItemCardPanel> panel = Open();
    ASSERT_TRUE(panel);
    Ref<UI::ItemDetailPanel> view = panel->ItemDetail;
    ASSERT_TRUE(view);
    panel->ShowItemDetailPanel(ItemClickState::Unlock, Card("1007"));
    ASSERT_EQ(view->ModelRoot->ChildCount(), 1u);
    Ref<engine::SceneObject> model(view->ModelRoot->Child(0)->Owner());
    Ref<PlayStage::Mono::Cube> cube = model->GetComponent<PlayStage::Mono::Cube>();
    ASSERT_TRUE(cube);
    EXPECT_FALSE(cube->Enabled());
    const engine::Vector3 scale = model->GetTransform().LocalScale();
    AdvanceSeconds(6);  // past its growth and its standing time
    ASSERT_TRUE(model) << "still in the preview";
    EXPECT_FALSE(cube->isGrown());
    EXPECT_EQ(model->GetTransform().LocalScale(), scale) << "the preview's scale, not the stage's growth";
    EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Exception), 0u)
        << ::testing::PrintToString(log.Texts(engine::LogLevel::Error));
}

TEST_F(ItemDetailPanelTest, TheUseStateAndTheFragmentsFollowTheCard) {
    struct Case {
        const char* id;
        std::int32_t level;
        std::int32_t patch;
        const char* state;
        bool mark;
        const char* progress;
    };
    const Case cases[] = {
        {"1001", 1, 5, "使用中", true, "5 / 30"},     // in the loadout
        {"1002", 2, 12, "未使用", false, "12 / 60"},  // collected, not used
        {"1005", 0, 3, "未获取", false, "3 / 10"},
        {"1006", 5, 250, "未使用", false, "250 / 200"},  // past the last level: the last threshold
    };
    ASSERT_TRUE(BootHome());
    Ref<UI::ItemCardPanel> panel = Open();
    Ref<UI::ItemDetailPanel> view = panel->ItemDetail;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Card(c.id)->data->lv().Value(c.level);
        Card(c.id)->data->patch().Value(c.patch);
        view->SetInfo(ItemClickState::Unlock, Card(c.id));
        EXPECT_EQ(view->ItemUseState->text, c.state);
        EXPECT_EQ(view->SelectMark->ActiveSelf(), c.mark);
        EXPECT_EQ(view->ItemProgress->text, c.progress);
    }
}

// Getting fragments from the view: the card packs open, and their close refreshes the view; back rebuilds the
// collection.
TEST_F(ItemDetailPanelTest, TheCardPacksOpenedFromTheViewRefreshItWhenTheyClose) {
    ASSERT_TRUE(BootHome());
    Ref<UI::ItemCardPanel> panel = Open();
    Ref<UI::ItemDetailPanel> view = panel->ItemDetail;
    view->SetInfo(ItemClickState::Select, Card("1001"));
    ASSERT_TRUE(TapOn(panel, "AddExpBtn"));
    StepFrames(1);
    ASSERT_TRUE(Ui()->GetPanel(UIName::DrawCardPanel));
    Card("1001")->data->patch().Value(29);
    Ui()->HidePanel(UIName::DrawCardPanel);
    EXPECT_EQ(view->ItemProgress->text, "29 / 30");
    ASSERT_TRUE(TapOn(panel, "BackToPanel"));
    EXPECT_FALSE(view->Owner().ActiveSelf());
    EXPECT_EQ(panel->collectedList.size(), 2u);
}

}  // namespace
}  // namespace Orvane::testing
