/*
 * Passes requests for ads, purchases and vibration on to the controllers held in static members.
 * The ad shortcuts only fix the type and fill in missing arguments, then go through ShowAd or
 * HideAd, where the controller is tested. A purchase is first looked up in the table by its enum
 * member's name, and the controller gets the id found there. The Init calls replace what was
 * installed before, so they have to precede the requests they serve.
 */
#include "framework/app/platform/PlatformTools.h"

#include "framework/app/platform/FakeIAPCtrler.h"
#include "engine/reflect/Enum.h"

#include <utility>

// NOTE: each forward holds its own reference to the controller for the call, so a controller that installs
// another one from inside a request is not freed under its own feet.

void PlatformTools::InitAD(std::shared_ptr<IADCtrler> controller) { adc = std::move(controller); }

void PlatformTools::PreLoadAd(ADType type, const std::string& slot, ADResultAction onResult) {
    if (auto c = adc) c->PreLoadAd(type, slot, std::move(onResult));
}

void PlatformTools::ShowAd(ADType type, const std::string& slot, ADResultAction onResult, ADShowAction onShow) {
    if (auto c = adc) c->ShowAd(type, slot, std::move(onResult), std::move(onShow));
}

void PlatformTools::ShowBannerAd(const std::string& slot, ADShowAction onShow) {
    // A banner's caller gets no result, only the notice that it is showing.
    ShowAd(ADType::Banner, slot, nullptr, std::move(onShow));
}

void PlatformTools::ShowVideoAd(ADResultAction onResult, ADShowAction onShow) {
    ShowAd(ADType::Video, "", std::move(onResult), std::move(onShow));
}

void PlatformTools::ShowVideoAd(const std::string& slot, ADResultAction onResult, ADShowAction onShow) {
    ShowAd(ADType::Video, slot, std::move(onResult), std::move(onShow));
}

void PlatformTools::ShowVideoSkipableAd(ADResultAction onResult, ADShowAction onShow) {
    ShowAd(ADType::VideoSkipable, "", std::move(onResult), std::move(onShow));
}

void PlatformTools::ShowVideoSkipableAd(const std::string& slot, ADResultAction onResult, ADShowAction onShow) {
    ShowAd(ADType::VideoSkipable, slot, std::move(onResult), std::move(onShow));
}

// For callers that need the outcome but not the moment the ad starts.
void PlatformTools::ShowVideoSkipableAd(const std::string& slot, ADResultAction onResult) {
    ShowAd(ADType::VideoSkipable, slot, std::move(onResult), nullptr);
}

void PlatformTools::HideAd(ADType type, const std::string& slot) {
    if (auto c = adc) c->HideAd(type, slot);
}

// The type must match that of the show. With FakeADCtrler each ShowBannerAd needs its own
// HideBannerAd: after two shows and one hide the count is still 1.
void PlatformTools::HideBannerAd(const std::string& slot) { HideAd(ADType::Banner, slot); }
void PlatformTools::HideVideoAd(const std::string& slot) { HideAd(ADType::Video, slot); }
void PlatformTools::HideVideoSkipableAd(const std::string& slot) { HideAd(ADType::VideoSkipable, slot); }

void PlatformTools::InitIAP(engine::Ref<UIMgr> ui) {
    // Keys come from EnumName, as in BuyProduct, so renaming a member changes both sides here; a
    // table built elsewhere has to follow the new name.
    std::map<std::string, IAPInfo> table;
    table.emplace(engine::EnumName(IAPType::GoldS), IAPInfo("", "少量金币"));
    table.emplace(engine::EnumName(IAPType::GoldM), IAPInfo("", "中量金币"));
    table.emplace(engine::EnumName(IAPType::GoldL), IAPInfo("", "大量金币"));
    // The controller takes a copy of the table, so it must be made before the next line moves the
    // table away.
    auto controller = std::make_shared<FakeIAPCtrler>(table, std::move(ui));
    InitIAP(std::move(table), std::move(controller));
}

void PlatformTools::InitIAP(std::map<std::string, IAPInfo> table, std::shared_ptr<IIAPCtrler> controller) {
    // Replaces the whole table, so entries reached through IAPInfos() earlier must not be used
    // after this.
    iapInfos = std::move(table);
    iapc = std::move(controller);
}

void PlatformTools::BuyProduct(IAPType type, IAPResultAction onResult) {
    // GoldM, for example, looks up the key "GoldM" and buys under that entry's id.
    auto entry = iapInfos.find(engine::EnumName(type));
    auto c = iapc;
    if (entry == iapInfos.end() || !c) return;
    c->BuyProduct(entry->second.id, std::move(onResult));
}

void PlatformTools::InitVibrate(std::shared_ptr<IVibrateCtrler> controller) { vc = std::move(controller); }

// Vibrator() gives an empty pointer both with the switch off and with no controller, so one test
// covers both cases, here and in the forwards below.
void PlatformTools::VibrateLong() {
    if (auto v = Vibrator()) v->VibrateLong();
}
void PlatformTools::VibrateShortLight() {
    if (auto v = Vibrator()) v->VibrateShortLight();
}
void PlatformTools::VibrateShortHeavy() {
    if (auto v = Vibrator()) v->VibrateShortHeavy();
}
void PlatformTools::Vibrate() {
    if (auto v = Vibrator()) v->Vibrate();
}
void PlatformTools::VibrateLongIG() {
    if (auto v = Vibrator()) v->VibrateLongIG();
}
void PlatformTools::VibrateShortLightIG() {
    if (auto v = Vibrator()) v->VibrateShortLightIG();
}
void PlatformTools::VibrateShortHeavyIG() {
    if (auto v = Vibrator()) v->VibrateShortHeavyIG();
}
void PlatformTools::VibrateIG() {
    if (auto v = Vibrator()) v->VibrateIG();
}
