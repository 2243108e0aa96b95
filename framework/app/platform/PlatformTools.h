#pragma once

#include "framework/app/platform/ADTypes.h"
#include "framework/app/platform/IADCtrler.h"
#include "framework/app/platform/IAPInfo.h"
#include "framework/app/platform/IIAPCtrler.h"
#include "framework/app/platform/IVibrateCtrler.h"
#include "framework/app/ui/UIMgr.h"
#include "engine/core/Ref.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

// The one front through which the application reaches advertising, purchases and vibration: it forwards each
// request to the controller installed for that service.
// - A request with no controller installed (or, for purchases, no table entry) is dropped silently and no callback
//   runs: callers that wait for an answer bound their wait themselves.
// - Nothing is caught or logged here: a failure inside a controller reaches the caller.
// - Vibration requests pass only while isVibrate is on; turn it on once a vibration controller is installed.
// - The state lives for the whole process; installing none turns that service back into a no-op.
// - Frame-loop thread only.
class PlatformTools {
public:
    // The purchasable products; their member names key the purchase table.
    enum class IAPType : std::int32_t { GoldS = 0, GoldM = 1, GoldL = 2 };
    BOOST_DESCRIBE_NESTED_ENUM(IAPType, GoldS, GoldM, GoldL)

    PlatformTools() = delete;

    // --- ads ---
    static void InitAD(std::shared_ptr<IADCtrler> adc);
    static void PreLoadAd(ADType type, const std::string& slot, ADResultAction onResult);
    static void ShowAd(ADType type, const std::string& slot, ADResultAction onResult, ADShowAction onShow);
    static void ShowBannerAd(const std::string& slot, ADShowAction onShow);
    static void ShowVideoAd(ADResultAction onResult, ADShowAction onShow);
    static void ShowVideoAd(const std::string& slot, ADResultAction onResult, ADShowAction onShow);
    static void ShowVideoSkipableAd(ADResultAction onResult, ADShowAction onShow);
    static void ShowVideoSkipableAd(const std::string& slot, ADResultAction onResult, ADShowAction onShow);
    static void ShowVideoSkipableAd(const std::string& slot, ADResultAction onResult);
    static void HideAd(ADType type, const std::string& slot);
    static void HideBannerAd(const std::string& slot);
    static void HideVideoAd(const std::string& slot);
    static void HideVideoSkipableAd(const std::string& slot);

    // --- purchases ---
    // A new purchase table of the three coin packs (Each products, empty ids) with the dialog controller over ui.
    static void InitIAP(engine::Ref<UIMgr> ui);
    // Installs table and controller in one go: what InitIAP(ui) does with its own two.
    static void InitIAP(std::map<std::string, IAPInfo> table, std::shared_ptr<IIAPCtrler> iapc);
    // The table entry of type's member name, bought through the purchase controller; nothing without either.
    static void BuyProduct(IAPType type, IAPResultAction onResult);
    // The purchase table in use; empty before InitIAP.
    static const std::map<std::string, IAPInfo>& IAPInfos() { return iapInfos; }

    // --- vibration ---
    static void InitVibrate(std::shared_ptr<IVibrateCtrler> vc);
    static inline bool isVibrate = false;  // the user's vibration switch
    static void VibrateLong();
    static void VibrateShortLight();
    static void VibrateShortHeavy();
    static void Vibrate();
    static void VibrateLongIG();
    static void VibrateShortLightIG();
    static void VibrateShortHeavyIG();
    static void VibrateIG();

private:
    // The controller to vibrate with: none while the switch is off.
    static std::shared_ptr<IVibrateCtrler> Vibrator() { return isVibrate ? vc : nullptr; }

    static inline std::shared_ptr<IADCtrler> adc;
    static inline std::shared_ptr<IIAPCtrler> iapc;
    static inline std::map<std::string, IAPInfo> iapInfos;
    static inline std::shared_ptr<IVibrateCtrler> vc;
};
