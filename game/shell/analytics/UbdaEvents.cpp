/*
 * Defines the catalogue of analytics messages: fixed ones for taps and guide steps, valued ones
 * for matches and rewarded videos. Small builders fill in the first level of each group, and the
 * list at the end holds the address of every sender so that All and AddPrefix can reach them. The
 * senders are built during static initialisation, so they are for use once that is done.
 */
#include "game/shell/analytics/UbdaEvents.h"

#include <iterator>

namespace Orvane {

namespace {

// Keys first, then labels, as the senders take them.
UBDA::Lv3 Button(const char* lv2e, const char* lv2c, const char* lv3e, const char* lv3c) {
    // Callers give key and label in pairs, and this puts them into the constructor's order. The
    // home nextDay call becomes button, home, nextDay, then 按键, 主页, 次日可领. The sender is built
    // directly in the static it initialises, which is needed because senders cannot be copied.
    return {"button", lv2e, lv3e, "按键", lv2c, lv3c};
}
UBDA::Lv3 Guide(const char* lv2e, const char* lv2c, const char* lv3e, const char* lv3c) {
    return {"guide", lv2e, lv3e, "新手引导", lv2c, lv3c};
}
// Only two levels are given; the third is filled in by each Send.
UBDA::Lv2 Stage(const char* lv2e, const char* lv2c) { return {"stage", lv2e, "战斗", lv2c}; }
UBDA::Lv2 RwVideoAd(const char* lv2e, const char* lv2c) { return {"rwVideoAd", lv2e, "激励广告", lv2c}; }

}  // namespace

// ==== button ====

using Btn = UbdaEvents::button;

// The forwarder passes on the group key, the item key and the level-3 label, so the taps of one
// item are told apart by that label alone. Two equal labels within an item would be counted as
// one.
UBDA::Lv3 Btn::home::nextDay = Button("home", "主页", "nextDay", "次日可领");
UBDA::Lv3 Btn::home::selectRole = Button("home", "主页", "selectRole", "切换角色");
UBDA::Lv3 Btn::home::startGame = Button("home", "主页", "startGame", "开始游戏");
UBDA::Lv3 Btn::home::role = Button("home", "主页", "role", "角色");
UBDA::Lv3 Btn::home::dress = Button("home", "主页", "dress", "换装");
UBDA::Lv3 Btn::home::cardSet = Button("home", "主页", "cardSet", "道具");
UBDA::Lv3 Btn::home::cardDraw = Button("home", "主页", "cardDraw", "卡包");
UBDA::Lv3 Btn::home::cdBox = Button("home", "主页", "cdBox", "宝箱");

// The label 次日可领 here names the item and is not forwarded. This tap is recorded as "nextDay" =
// "领取", while the home page button is "home" = "次日可领".
UBDA::Lv3 Btn::nextDay::getAwardNoAd = Button("nextDay", "次日可领", "getAwardNoAd", "领取");

UBDA::Lv3 Btn::itemCard::use = Button("itemCard", "道具", "use", "使用");
UBDA::Lv3 Btn::itemCard::down = Button("itemCard", "道具", "down", "卸下");
UBDA::Lv3 Btn::itemCard::detail = Button("itemCard", "道具", "detail", "详细");
UBDA::Lv3 Btn::itemCard::levelup = Button("itemCard", "道具", "levelup", "升级");
UBDA::Lv3 Btn::itemCard::get = Button("itemCard", "道具", "get", "获取");

UBDA::Lv3 Btn::drawCard::blueOpen = Button("drawCard", "卡包", "blueOpen", "银蓝卡包免费开启");

UBDA::Lv3 Btn::skinTryPlay::startImmediate = Button("skinTryPlay", "皮肤试玩", "startImmediate", "直接使用");

UBDA::Lv3 Btn::stageMain::home = Button("stageMain", "游戏页面", "home", "返回主页");
UBDA::Lv3 Btn::stageMain::help = Button("stageMain", "游戏页面", "help", "帮助");

UBDA::Lv3 Btn::stageEnd::returnHome = Button("stageEnd", "结算页面", "returnHome", "返回大厅");

// ==== guide ====

using Gd = UbdaEvents::guide;

// Here "button" is the item inside the group "guide", so these are recorded as event "guide" with
// the attribute "button", apart from the event "button" above.
UBDA::Lv3 Gd::button::replay = Guide("button", "按键", "replay", "重播");
UBDA::Lv3 Gd::button::skip = Guide("button", "按键", "skip", "跳过");
UBDA::Lv3 Gd::button::close = Guide("button", "按键", "close", "关闭");

UBDA::Lv3 Gd::step::startStageVideo = Guide("step", "步骤", "startStageVideo", "进入战斗引导");
UBDA::Lv3 Gd::step::endStageVideo = Guide("step", "步骤", "endStageVideo", "结束战斗引导");
UBDA::Lv3 Gd::step::startStageEnd = Guide("step", "步骤", "startStageEnd", "进入结算引导");
// Its label closes the guide that startStageEnd opens (进入结算引导, 结束结算引导), although the two keys do
// not pair by name.
UBDA::Lv3 Gd::step::endCdBox = Guide("step", "步骤", "endCdBox", "结束结算引导");
UBDA::Lv3 Gd::step::startCardSet = Guide("step", "步骤", "startCardSet", "进入道具卡引导");
UBDA::Lv3 Gd::step::endCardSet = Guide("step", "步骤", "endCardSet", "结束道具卡引导");
UBDA::Lv3 Gd::step::startCardDraw = Guide("step", "步骤", "startCardDraw", "进入卡包引导");
UBDA::Lv3 Gd::step::endCardDraw = Guide("step", "步骤", "endCardDraw", "结束卡包引导");
UBDA::Lv3 Gd::step::startSelectRole = Guide("step", "步骤", "startSelectRole", "进入切换角色引导");

// ==== stage, rwVideoAd ====

UBDA::Lv2 UbdaEvents::stage::role = Stage("role", "角色");
// Receives the id of the skin in use, sent right after the role's id at a match start.
UBDA::Lv2 UbdaEvents::stage::roleSkin = Stage("roleSkin", "角色皮肤");
// Receives the card names joined by commas as one value, not one message per card.
UBDA::Lv2 UbdaEvents::stage::itemCards = Stage("itemCards", "道具卡");
UBDA::Lv2 UbdaEvents::stage::end = Stage("end", "结束");

// Takes the request's slot text, as success does, so the two can be compared slot by slot.
UBDA::Lv2 UbdaEvents::rwVideoAd::call = RwVideoAd("call", "发起广告");
UBDA::Lv2 UbdaEvents::rwVideoAd::success = RwVideoAd("success", "播放成功");
UBDA::Lv2 UbdaEvents::rwVideoAd::skinAdCall = RwVideoAd("skinAdCall", "试玩发起广告");
UBDA::Lv2 UbdaEvents::rwVideoAd::skinAdSuccess = RwVideoAd("skinAdSuccess", "试玩播放成功");

// ==== the whole catalogue ====

namespace {

// Addresses of statics: constant, so the list is ready before any message is built.
constexpr UbdaEvents::Entry kAll[] = {
    {"button.home.nextDay", &Btn::home::nextDay},
    {"button.home.selectRole", &Btn::home::selectRole},
    {"button.home.startGame", &Btn::home::startGame},
    {"button.home.role", &Btn::home::role},
    {"button.home.dress", &Btn::home::dress},
    {"button.home.cardSet", &Btn::home::cardSet},
    {"button.home.cardDraw", &Btn::home::cardDraw},
    {"button.home.cdBox", &Btn::home::cdBox},
    {"button.nextDay.getAwardNoAd", &Btn::nextDay::getAwardNoAd},
    {"button.itemCard.use", &Btn::itemCard::use},
    {"button.itemCard.down", &Btn::itemCard::down},
    {"button.itemCard.detail", &Btn::itemCard::detail},
    {"button.itemCard.levelup", &Btn::itemCard::levelup},
    {"button.itemCard.get", &Btn::itemCard::get},
    {"button.drawCard.blueOpen", &Btn::drawCard::blueOpen},
    {"button.skinTryPlay.startImmediate", &Btn::skinTryPlay::startImmediate},
    {"button.stageMain.home", &Btn::stageMain::home},
    {"button.stageMain.help", &Btn::stageMain::help},
    {"button.stageEnd.returnHome", &Btn::stageEnd::returnHome},
    {"guide.button.replay", &Gd::button::replay},
    {"guide.button.skip", &Gd::button::skip},
    {"guide.button.close", &Gd::button::close},
    {"guide.step.startStageVideo", &Gd::step::startStageVideo},
    {"guide.step.endStageVideo", &Gd::step::endStageVideo},
    {"guide.step.startStageEnd", &Gd::step::startStageEnd},
    {"guide.step.endCdBox", &Gd::step::endCdBox},
    {"guide.step.startCardSet", &Gd::step::startCardSet},
    {"guide.step.endCardSet", &Gd::step::endCardSet},
    {"guide.step.startCardDraw", &Gd::step::startCardDraw},
    {"guide.step.endCardDraw", &Gd::step::endCardDraw},
    {"guide.step.startSelectRole", &Gd::step::startSelectRole},
    {"stage.role", &UbdaEvents::stage::role},
    {"stage.roleSkin", &UbdaEvents::stage::roleSkin},
    {"stage.itemCards", &UbdaEvents::stage::itemCards},
    {"stage.end", &UbdaEvents::stage::end},
    {"rwVideoAd.call", &UbdaEvents::rwVideoAd::call},
    {"rwVideoAd.success", &UbdaEvents::rwVideoAd::success},
    {"rwVideoAd.skinAdCall", &UbdaEvents::rwVideoAd::skinAdCall},
    {"rwVideoAd.skinAdSuccess", &UbdaEvents::rwVideoAd::skinAdSuccess},
};

}  // namespace

// The span views a static array, so it stays valid for the whole run; the entries are constant,
// but the senders they point to can be changed.
std::span<const UbdaEvents::Entry> UbdaEvents::All() { return kAll; }

// Changes the stored messages themselves, so the prefix holds for every later send; Lv2 rewrites
// only level 3 and keeps it. Calls add up, the latest in front: "a_" and then "b_" turn "button"
// into "b_a_button". Messages made by SendError are not in the list and get no prefix.
void UbdaEvents::AddPrefix(const std::string& prefix) {
    for (const Entry& entry : kAll) {
        // This key is the event name given to the SDK, so prefixed events are recorded under new
        // names. A sender needs its entry in kAll to be reached here.
        entry.sender->msg.lv1e.insert(0, prefix);
        entry.sender->msg.lv1c.insert(0, prefix);
    }
}

}  // namespace Orvane
