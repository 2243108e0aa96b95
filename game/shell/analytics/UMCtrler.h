#pragma once

#include "game/shell/analytics/UBDAMsg.h"

#include <map>
#include <string>

namespace engine {
class AnalyticsSdk;
struct AnalyticsSettings;
}  // namespace engine

namespace Orvane {

// The one listener of the analytics channel: starts the mobile analytics SDK with the operator's account and
// records each message as one SDK event named after its group (lv1e) with one attribute, the item (lv2e) = the
// value's label (lv3c). A tap on the home page's start button is event "button" with "home" = "开始游戏".
// - Built once by the analytics controller; subscribed from its construction to its destruction.
// - WARNING: the SDK is the engine platform's and must outlive the forwarder (the platform goes with the engine,
//   after the scenes and the game manager that owns this).
// - Main thread only: the attribute map is reused for every event.
class UMCtrler {
public:
    // The SDK's start, in this order: log encryption on, start with the account's key and channel, the SDK's own
    // logging off, then the subscription. Throws engine::Usage, subscribing nothing, when the SDK did not start
    // (no key in the account): the game then goes without analytics instead of warning at every message.
    UMCtrler(engine::AnalyticsSdk& sdk, const engine::AnalyticsSettings& account);
    UMCtrler(const UMCtrler&) = delete;
    UMCtrler& operator=(const UMCtrler&) = delete;
    ~UMCtrler();

private:
    void On_UbdaEventSend_ev(const UBDA::Msg& msg);

    engine::AnalyticsSdk& sdk_;
    std::map<std::string, std::string> evDict;  // empty between events
};

}  // namespace Orvane
