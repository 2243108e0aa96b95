/*
 * Turns game events into analytics messages. Video requests, match starts and button taps arrive
 * through the subscriptions made in Listen; each handler checks its event, builds a text where the
 * message takes one, and calls Send on a sender of the UbdaEvents catalogue. The forwarder built
 * in the constructor hears those sends on the senders' own channel, so no handler here touches it
 * directly. The match end comes by another path: a callback placed on the stage at each match
 * start.
 */
#include "game/shell/analytics/UBDACtrler.h"

#include "game/shell/analytics/UMCtrler.h"
#include "game/shell/analytics/UbdaEvents.h"
#include "game/shell/common/GameEvent.h"
#include "game/shell/common/GameStartConfig.h"
#include "game/shell/config/ConfigItemCard.h"
#include "game/shell/config/ConfigRole.h"
#include "game/shell/data/DataRole.h"
#include "game/shell/startup/GameMgr.h"
#include "game/shell/startup/IStageEntry.h"
#include "framework/app/facade/IFrameworkFacade.h"
#include "framework/core/events/EventCenter.h"
#include "framework/core/log/Console.h"
#include "engine/base/Failure.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/Enum.h"

#include <exception>

namespace Orvane {

namespace {

using Handler = EventCenter<engine::Box>::Handler;

// One tap of the map: the screen object that owns the button, the button's object, the message.
struct Tap {
    // Both names are views of the string literals in the table, so an entry owns no text.
    std::string_view owner;
    std::string_view button;
    // Points at the catalogue's own sender, so a prefix added by UbdaEvents::AddPrefix shows in
    // taps too.
    const UBDA::Lv3* msg;
};

// The object names are the screens' templates' ("(Clone)" for a screen made from one, "UI-Stage" for the stage HUD).
const Tap kTaps[] = {
    {"HomePage(Clone)", "NextDayBtn", &UbdaEvents::button::home::nextDay},
    {"HomePage(Clone)", "SelectBtn", &UbdaEvents::button::home::selectRole},
    {"HomePage(Clone)", "StartBtn", &UbdaEvents::button::home::startGame},
    {"HomePage(Clone)", "RoleBtn", &UbdaEvents::button::home::role},
    {"HomePage(Clone)", "DressBtn", &UbdaEvents::button::home::dress},
    {"HomePage(Clone)", "CardSetBtn", &UbdaEvents::button::home::cardSet},
    {"HomePage(Clone)", "CardDrawBtn", &UbdaEvents::button::home::cardDraw},
    {"HomePage(Clone)", "CDBoxBtn", &UbdaEvents::button::home::cdBox},
    {"NextDayPanel(Clone)", "getAwardBtn", &UbdaEvents::button::nextDay::getAwardNoAd},
    {"ItemCardPanel(Clone)", "item_use", &UbdaEvents::button::itemCard::use},
    {"ItemCardPanel(Clone)", "item_down", &UbdaEvents::button::itemCard::down},
    {"ItemCardPanel(Clone)", "item_detail", &UbdaEvents::button::itemCard::detail},
    {"ItemCardPanel(Clone)", "get_detail", &UbdaEvents::button::itemCard::detail},
    {"ItemCardPanel(Clone)", "levelup_item", &UbdaEvents::button::itemCard::levelup},
    {"ItemCardPanel(Clone)", "get_item", &UbdaEvents::button::itemCard::get},
    {"DrawCardPanel(Clone)", "Blue_DrawBtn", &UbdaEvents::button::drawCard::blueOpen},
    {"SkinTryPlayPanel(Clone)", "stp_PlayGameBtn", &UbdaEvents::button::skinTryPlay::startImmediate},
    {"UI-Stage", "HomeBtn", &UbdaEvents::button::stageMain::home},
    {"UI-Stage", "VideoGuideBtn", &UbdaEvents::button::stageMain::help},
    {"StageEndPanel(Clone)", "ReturnBtn", &UbdaEvents::button::stageEnd::returnHome},
    {"StageVideoGuidePanel(Clone)", "ReplayBtn", &UbdaEvents::guide::button::replay},
    {"StageVideoGuidePanel(Clone)", "SkipBtn", &UbdaEvents::guide::button::skip},
    {"StageVideoGuidePanel(Clone)", "CloseBtn", &UbdaEvents::guide::button::close},
};

// Unwraps the request carried by a video event and throws when the pointer inside is null. The
// result refers to the shared object, so the handlers use it during the event call and do not
// store it.
const AdCtrler::Context& ContextOf(const engine::Box& e) {
    const auto& ctx = e.As<std::shared_ptr<AdCtrler::Context>>();
    if (!ctx) throw engine::MissingObject("[UBDACtrler] a video event without its request");
    return *ctx;
}

}  // namespace

UBDACtrler::UBDACtrler(IFrameworkFacade& ff) : ff_(ff) {
    engine::Log::Info("[UBDACtrler][ctor]");
    // Subscribes before the forwarder is tried, since the handlers do not need um_; a failure
    // below leaves the subscriptions in place.
    Listen(true);
    try {
        engine::Platform& platform = engine::Platform::Current();
        um_ = std::make_unique<UMCtrler>(platform.Analytics(), platform.Settings().analytics);
    } catch (const std::exception& e) {
        Console::Error(e);
    }
}

UBDACtrler::~UBDACtrler() {
    // Ended first, so a stage callback that is still registered finds the life over and does not
    // reach this object.
    life_.End();
    Listen(false);
}

// One list serves both adding and removing, so a subscription added here is also undone by the
// destructor. Removal binds the handlers afresh and therefore relies on two binds of the same
// method and object being equal.
void UBDACtrler::Listen(bool isOn) {
    EventCenter<engine::Box>& ec = ff_.ec();
    ec.Listen(isOn, AdCtrler::Event::OnVideoCall, Handler::Bind<&UBDACtrler::On_OnVideoCall_ev>(*this));
    ec.Listen(isOn, AdCtrler::Event::OnVideoRsl, Handler::Bind<&UBDACtrler::On_OnVideoRsl_ev>(*this));
    ec.Listen(isOn, GameEvent::OnStageInit, Handler::Bind<&UBDACtrler::On_OnStageInit_ev>(*this));
    // Taps come through UIButton's static channel, not through the facade's event centre.
    UIButton::Listen(isOn, UIButton::TapHandler::Bind<&UBDACtrler::On_ON_CLICK_ev>(*this));
}

// Both video handlers take their value from here, so the call and the success of one request carry
// the same text as long as its slot and tag stay unchanged.
std::string UBDACtrler::SlotText(const AdCtrler::Context& ctx) {
    std::string text(engine::EnumName(ctx.slot));
    if (!ctx.arg.IsNone()) {
        text += '-';
        text += ctx.arg.ToText();
    }
    return text;
}

// ==== videos ====

void UBDACtrler::On_OnVideoCall_ev(const engine::Box& e) {
    const AdCtrler::Context& ctx = ContextOf(e);
    // Requests of other ad types, such as banners, travel on the same event and are not reported.
    if (ctx.type != ADType::Video) return;
    UbdaEvents::rwVideoAd::call.Send(SlotText(ctx));
}

void UBDACtrler::On_OnVideoRsl_ev(const engine::Box& e) {
    const AdCtrler::Context& ctx = ContextOf(e);
    if (ctx.type != ADType::Video) return;
    // NOTE: only a video watched to its reward is "播放成功"; a failure or a time-out has no message of its own.
    if (!ctx.rsl.isSuccess) return;
    UbdaEvents::rwVideoAd::success.Send(SlotText(ctx));
}

// ==== the match ====

void UBDACtrler::On_OnStageInit_ev(const engine::Box& e) {
    const auto& config = e.As<std::shared_ptr<GameStartConfig>>();
    // All three pointers are tested before the first send, so a start that is refused here sends
    // none of its messages.
    if (!config || !config->roleConfig || !config->roleData)
        throw engine::MissingObject("[UBDACtrler] a match start without its role");
    UbdaEvents::stage::role.Send(config->roleConfig->id);
    UbdaEvents::stage::roleSkin.Send(config->roleData->useSkinId().Value());
    std::string cards;
    for (std::size_t i = 0; i < config->cardConfigs.size(); ++i) {
        // The comma depends on the position, not on the card: a missing card leaves an empty
        // place. Cards named A, none, B give "A,,B", and no cards at all give an empty text that
        // is still sent.
        if (i > 0) cards += ',';
        if (const auto& card = config->cardConfigs[i]) cards += card->name;
    }
    UbdaEvents::stage::itemCards.Send(cards);
    // The stage that is starting tells the player's status at its end; without a stage no end is reported.
    if (IStageEntry* stage = GameMgr::stage()) {
        // Nothing here takes this callback off the stage again, so it may outlive the controller.
        // It carries a weak life beside the raw pointer and tests it before using the pointer.
        stage->ListenStageEnd([this, life = life_.Weak()](std::string_view status) {
            if (life.Alive()) On_StageEnd_ev(status);
        });
    }
}

// Sent from inside the stage's End: when the player's own exit or death ends the match, the status is still the
// one from before that change.
void UBDACtrler::On_StageEnd_ev(std::string_view status) { UbdaEvents::stage::end.Send(std::string(status)); }

// ==== taps ====

void UBDACtrler::On_ON_CLICK_ev(const UIButton::Event& e) {
    // A tap without an owner screen or a button cannot be looked up and is ignored.
    if (!e.uiOwner || !e.btn) return;
    const std::string& owner = e.uiOwner->Name();
    const std::string& button = e.btn->Owner().Name();
    // Both names must match exactly, and the first match ends the search. "RoleBtn" on
    // "HomePage(Clone)" sends the home role message; the same button name under another owner
    // matches no entry and sends nothing.
    for (const Tap& tap : kTaps) {
        if (tap.owner == owner && tap.button == button) {
            tap.msg->Send();
            return;
        }
    }
}

}  // namespace Orvane
