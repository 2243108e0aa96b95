/*
 * Starts the analytics SDK and then joins the senders' channel. Each message puts one attribute
 * into the shared map, goes to the SDK under its group key, and leaves the map empty again.
 */
#include "game/shell/analytics/UMCtrler.h"

#include "game/shell/analytics/UBDASender.h"
#include "engine/base/Failure.h"
#include "engine/base/Log.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/platform/PlatformSettings.h"

namespace Orvane {

UMCtrler::UMCtrler(engine::AnalyticsSdk& sdk, const engine::AnalyticsSettings& account) : sdk_(sdk) {
    engine::Log::Info("[UMCtrler][ctor]");
    sdk_.SetEncryptEnabled(true);
    sdk_.Start(account.appKey, account.channel);
    sdk_.SetLogEnabled(false);
    // Tested before subscribing: a constructor that throws runs no destructor, so a handler added
    // earlier would stay bound to a dead object.
    if (!sdk_.Started()) throw engine::Usage("[UMCtrler] the analytics SDK did not start, sending no events");
    UBDA::Sender::Listen(true, UBDA::Sender::Handler::Bind<&UMCtrler::On_UbdaEventSend_ev>(*this));
    engine::Log::Info("[UMCtrler][ctor][end]");
}

UMCtrler::~UMCtrler() {
    UBDA::Sender::Listen(false, UBDA::Sender::Handler::Bind<&UMCtrler::On_UbdaEventSend_ev>(*this));
}

void UMCtrler::On_UbdaEventSend_ev(const UBDA::Msg& msg) {
    // The level-3 key and the labels of levels 1 and 2 are not passed on.
    evDict[msg.lv2e] = msg.lv3c;
    // NOTE: cleared even when recording throws, so the next event carries its own attribute only.
    struct Clear {
        std::map<std::string, std::string>& dict;
        ~Clear() { dict.clear(); }
    } clear{evDict};
    sdk_.Event(msg.lv1e, evDict);
}

}  // namespace Orvane
