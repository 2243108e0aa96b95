#pragma once

#include "game/shell/ads/AdCtrler.h"
#include "framework/app/ui/UIButton.h"
#include "engine/core/Lifetime.h"
#include "engine/reflect/Box.h"

#include <memory>
#include <string>
#include <string_view>

class IFrameworkFacade;

namespace Orvane {

class UMCtrler;

// The analytics controller: listens to the game's events and sends the matching messages of UbdaEvents: taps on
// the buttons of its tap map, the call and the success of each rewarded video, a match's choices at its start and
// the player's status at its end. It also builds the forwarder to the analytics SDK (UMCtrler).
// - Made by the game manager after the ad controller; lives for the run. Its subscriptions go with it.
// - A forwarder that fails to build is written to the error log and the game goes on: the messages are still sent
//   and nobody records them.
// - The facade must outlive the controller. Main thread only.
class UBDACtrler {
public:
    // The forwarder is built on the current engine platform's analytics SDK with the platform's account.
    explicit UBDACtrler(IFrameworkFacade& ff);
    UBDACtrler(const UBDACtrler&) = delete;
    UBDACtrler& operator=(const UBDACtrler&) = delete;
    ~UBDACtrler();

    // The forwarder, or none when building it failed.
    const UMCtrler* um() const { return um_.get(); }

    // The text of a request's slot in the video messages: the slot's member name, then "-" and the tag's text when
    // it has one ("CdBox", "DrawCard-SilverBlue").
    static std::string SlotText(const AdCtrler::Context& ctx);

private:
    void Listen(bool isOn);
    void On_OnVideoCall_ev(const engine::Box& e);
    void On_OnVideoRsl_ev(const engine::Box& e);
    void On_OnStageInit_ev(const engine::Box& e);
    void On_ON_CLICK_ev(const UIButton::Event& e);
    void On_StageEnd_ev(std::string_view status);

    IFrameworkFacade& ff_;
    std::unique_ptr<UMCtrler> um_;
    engine::Lifetime life_;  // the stage's end handler calls only while the controller lives
};

}  // namespace Orvane
