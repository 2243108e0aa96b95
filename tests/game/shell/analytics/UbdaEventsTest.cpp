/*
 * Holds a separate list of the analytics messages and compares the game's catalogue with it in
 * three ways: the texts and kind of each sender, the order and identity of the entries in All(),
 * and the effect of AddPrefix. The rows point at the catalogue's own static senders, not at
 * copies. A message added, renamed or moved in the catalogue therefore needs the same change in
 * the table here. The prefix test alters those shared messages and has to restore them before it
 * ends.
 */
#include "game/shell/analytics/UbdaEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvane::testing {
namespace {

using E = UbdaEvents;

// One message of the catalogue as the game's analysts read it. The valued ones (Lv2) have no third level of
// their own.
struct Row {
    // The member names joined with dots, such as "button.home.nextDay"; compared with the
    // message's keys and with the path in All().
    const char* path;
    // Not owned: the address of a static object of the catalogue, which lets the order test
    // compare identity instead of text.
    UBDA::Sender* sender;
    // True for an Lv2, whose third level comes with each send; false for an Lv3, which has its
    // three levels from the start.
    bool valued;
    UBDA::Msg msg;
};

// Takes key and label of a level side by side, as Msg stores them, unlike the Lv3 constructor with
// its keys first. A valued row leaves out the last two and gets empty texts.
UBDA::Msg M(const char* lv1e, const char* lv1c, const char* lv2e, const char* lv2c, const char* lv3e = "",
            const char* lv3c = "") {
    return {.lv1e = lv1e, .lv1c = lv1c, .lv2e = lv2e, .lv2c = lv2c, .lv3e = lv3e, .lv3c = lv3c};
}

const std::vector<Row>& Catalogue() {
    // Built at the first call and shared by the tests. The order of the rows counts, since All()
    // is compared index by index.
    static const std::vector<Row> rows = {
        {"button.home.nextDay", &E::button::home::nextDay, false,
         M("button", "按键", "home", "主页", "nextDay", "次日可领")},
        {"button.home.selectRole", &E::button::home::selectRole, false,
         M("button", "按键", "home", "主页", "selectRole", "切换角色")},
        {"button.home.startGame", &E::button::home::startGame, false,
         M("button", "按键", "home", "主页", "startGame", "开始游戏")},
        {"button.home.role", &E::button::home::role, false, M("button", "按键", "home", "主页", "role", "角色")},
        {"button.home.dress", &E::button::home::dress, false, M("button", "按键", "home", "主页", "dress", "换装")},
        {"button.home.cardSet", &E::button::home::cardSet, false,
         M("button", "按键", "home", "主页", "cardSet", "道具")},
        {"button.home.cardDraw", &E::button::home::cardDraw, false,
         M("button", "按键", "home", "主页", "cardDraw", "卡包")},
        {"button.home.cdBox", &E::button::home::cdBox, false, M("button", "按键", "home", "主页", "cdBox", "宝箱")},
        {"button.nextDay.getAwardNoAd", &E::button::nextDay::getAwardNoAd, false,
         M("button", "按键", "nextDay", "次日可领", "getAwardNoAd", "领取")},
        {"button.itemCard.use", &E::button::itemCard::use, false,
         M("button", "按键", "itemCard", "道具", "use", "使用")},
        {"button.itemCard.down", &E::button::itemCard::down, false,
         M("button", "按键", "itemCard", "道具", "down", "卸下")},
        {"button.itemCard.detail", &E::button::itemCard::detail, false,
         M("button", "按键", "itemCard", "道具", "detail", "详细")},
        {"button.itemCard.levelup", &E::button::itemCard::levelup, false,
         M("button", "按键", "itemCard", "道具", "levelup", "升级")},
        {"button.itemCard.get", &E::button::itemCard::get, false,
         M("button", "按键", "itemCard", "道具", "get", "获取")},
        {"button.drawCard.blueOpen", &E::button::drawCard::blueOpen, false,
         M("button", "按键", "drawCard", "卡包", "blueOpen", "银蓝卡包免费开启")},
        {"button.skinTryPlay.startImmediate", &E::button::skinTryPlay::startImmediate, false,
         M("button", "按键", "skinTryPlay", "皮肤试玩", "startImmediate", "直接使用")},
        {"button.stageMain.home", &E::button::stageMain::home, false,
         M("button", "按键", "stageMain", "游戏页面", "home", "返回主页")},
        {"button.stageMain.help", &E::button::stageMain::help, false,
         M("button", "按键", "stageMain", "游戏页面", "help", "帮助")},
        {"button.stageEnd.returnHome", &E::button::stageEnd::returnHome, false,
         M("button", "按键", "stageEnd", "结算页面", "returnHome", "返回大厅")},
        {"guide.button.replay", &E::guide::button::replay, false,
         M("guide", "新手引导", "button", "按键", "replay", "重播")},
        {"guide.button.skip", &E::guide::button::skip, false, M("guide", "新手引导", "button", "按键", "skip", "跳过")},
        {"guide.button.close", &E::guide::button::close, false,
         M("guide", "新手引导", "button", "按键", "close", "关闭")},
        {"guide.step.startStageVideo", &E::guide::step::startStageVideo, false,
         M("guide", "新手引导", "step", "步骤", "startStageVideo", "进入战斗引导")},
        {"guide.step.endStageVideo", &E::guide::step::endStageVideo, false,
         M("guide", "新手引导", "step", "步骤", "endStageVideo", "结束战斗引导")},
        {"guide.step.startStageEnd", &E::guide::step::startStageEnd, false,
         M("guide", "新手引导", "step", "步骤", "startStageEnd", "进入结算引导")},
        {"guide.step.endCdBox", &E::guide::step::endCdBox, false,
         M("guide", "新手引导", "step", "步骤", "endCdBox", "结束结算引导")},
        {"guide.step.startCardSet", &E::guide::step::startCardSet, false,
         M("guide", "新手引导", "step", "步骤", "startCardSet", "进入道具卡引导")},
        {"guide.step.endCardSet", &E::guide::step::endCardSet, false,
         M("guide", "新手引导", "step", "步骤", "endCardSet", "结束道具卡引导")},
        {"guide.step.startCardDraw", &E::guide::step::startCardDraw, false,
         M("guide", "新手引导", "step", "步骤", "startCardDraw", "进入卡包引导")},
        {"guide.step.endCardDraw", &E::guide::step::endCardDraw, false,
         M("guide", "新手引导", "step", "步骤", "endCardDraw", "结束卡包引导")},
        {"guide.step.startSelectRole", &E::guide::step::startSelectRole, false,
         M("guide", "新手引导", "step", "步骤", "startSelectRole", "进入切换角色引导")},
        {"stage.role", &E::stage::role, true, M("stage", "战斗", "role", "角色")},
        {"stage.roleSkin", &E::stage::roleSkin, true, M("stage", "战斗", "roleSkin", "角色皮肤")},
        {"stage.itemCards", &E::stage::itemCards, true, M("stage", "战斗", "itemCards", "道具卡")},
        {"stage.end", &E::stage::end, true, M("stage", "战斗", "end", "结束")},
        {"rwVideoAd.call", &E::rwVideoAd::call, true, M("rwVideoAd", "激励广告", "call", "发起广告")},
        {"rwVideoAd.success", &E::rwVideoAd::success, true, M("rwVideoAd", "激励广告", "success", "播放成功")},
        {"rwVideoAd.skinAdCall", &E::rwVideoAd::skinAdCall, true,
         M("rwVideoAd", "激励广告", "skinAdCall", "试玩发起广告")},
        {"rwVideoAd.skinAdSuccess", &E::rwVideoAd::skinAdSuccess, true,
         M("rwVideoAd", "激励广告", "skinAdSuccess", "试玩播放成功")},
    };
    return rows;
}

TEST(UbdaEventsTest, EveryMessageHasItsKeysAndLabelsByteForByte) {
    for (const Row& row : Catalogue()) {
        SCOPED_TRACE(row.path);
        const UBDA::Msg& msg = row.sender->msg;
        EXPECT_EQ(msg.lv1e, row.msg.lv1e);
        EXPECT_EQ(msg.lv1c, row.msg.lv1c);
        EXPECT_EQ(msg.lv2e, row.msg.lv2e);
        EXPECT_EQ(msg.lv2c, row.msg.lv2c);
        // The two casts together demand exactly one kind: a sender that is neither, or both, fails
        // one of them.
        EXPECT_EQ(dynamic_cast<UBDA::Lv2*>(row.sender) != nullptr, row.valued);
        EXPECT_EQ(dynamic_cast<UBDA::Lv3*>(row.sender) != nullptr, !row.valued);
        // The third level of a valued sender is whatever was sent last, so it isn't compared.
        if (!row.valued) {
            EXPECT_EQ(msg.lv3e, row.msg.lv3e);
            EXPECT_EQ(msg.lv3c, row.msg.lv3c);
            // A fixed message's place is its keys.
            EXPECT_EQ(msg.lv1e + "." + msg.lv2e + "." + msg.lv3e, row.path);
        } else {
            EXPECT_EQ(msg.lv1e + "." + msg.lv2e, row.path);
        }
    }
}

TEST(UbdaEventsTest, TheWholeCatalogueListsExactlyTheseMessagesInOrder) {
    const auto all = UbdaEvents::All();
    // ASSERT, because the loop indexes both lists by the same i and would run past the end of a
    // shorter table.
    ASSERT_EQ(all.size(), Catalogue().size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].path, Catalogue()[i].path) << i;
        // Same address, not just equal texts: a copy in All() would miss changes made to the
        // member that is sent.
        EXPECT_EQ(all[i].sender, Catalogue()[i].sender) << Catalogue()[i].path;
    }
}

TEST(UbdaEventsTest, APrefixGoesInFrontOfTheFirstLevelOfEveryMessage) {
    std::vector<UBDA::Msg> before;
    // Full copies, taken before the prefix is applied, serve both as the base of the expected
    // texts and as the means to restore.
    for (const auto& entry : UbdaEvents::All()) before.push_back(entry.sender->msg);
    UbdaEvents::AddPrefix("t_");
    std::vector<UBDA::Msg> after;
    for (const auto& entry : UbdaEvents::All()) {
        after.push_back(entry.sender->msg);
        // after has just grown, so its size minus 1 is the index of this entry: 0 for the first, 1
        // for the second. This relies on All() giving the same order at each call.
        entry.sender->msg = before[after.size() - 1];  // the catalogue is the run's: put it back
    }
    // Comparing starts once the messages are restored, so a failed check can't leave the prefix
    // behind for another test.
    for (std::size_t i = 0; i < before.size(); ++i) {
        // Starting from the whole old message also proves that the second and third levels stay as
        // they were; "button" becomes "t_button" and "按键" becomes "t_按键".
        UBDA::Msg expected = before[i];
        expected.lv1e = "t_" + expected.lv1e;
        expected.lv1c = "t_" + expected.lv1c;
        EXPECT_EQ(after[i], expected) << UbdaEvents::All()[i].path;
    }
}

}  // namespace
}  // namespace Orvane::testing
