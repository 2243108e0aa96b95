#include "game/shell/startup/GameMgr.h"

#include "game/shell/ads/AdCtrler.h"
#include "game/shell/ads/PlatformAdCtrler.h"
#include "game/shell/analytics/UBDACtrler.h"
#include "game/shell/common/GameEvent.h"
#include "game/shell/common/UIName.h"
#include "game/shell/config/CfgMgr.h"
#include "game/shell/config/ConfigItemCard.h"
#include "game/shell/config/ConfigRole.h"
#include "game/shell/data/DataItemCard.h"
#include "game/shell/data/DataMgr.h"
#include "game/shell/data/DataRole.h"
#include "game/shell/data/UINumericalValueControl.h"
#include "game/shell/model/ItemCardMgr.h"
#include "game/shell/model/ModelItemCard.h"
#include "game/shell/model/ModelRole.h"
#include "game/shell/model/PoolMgr.h"
#include "game/shell/model/ResMgr.h"
#include "game/shell/model/RoleMgr.h"
#include "game/shell/startup/GlobalConfig.h"
#include "framework/app/audio/AudioSourceSwitch.h"
#include "framework/app/input/UIDragInputter.h"
#include "framework/app/platform/PlatformTools.h"
#include "framework/app/ui/UIMgrTools.h"
#include "framework/core/timer/Timer.h"
#include "engine/base/Failure.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/reflect/TypeName.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"

#include <string>
#include <string_view>
#include <utility>

namespace Orvane {

namespace {

constexpr const char* kHomeScene = "Home";
constexpr const char* kStageScene = "Stage_001";
constexpr const char* kScreenNamespace = "Orvane.UI.";
constexpr const char* kCommonFolder = "Prefab/UI/Common/";
constexpr const char* kPageFolder = "Prefab/UI/Page/";
constexpr const char* kPanelFolder = "Prefab/UI/Panel/";

// The skin of the card data a match gets for each card of the loadout.
constexpr const char* kStageCardSkin = "1001";

// The value under key, or MissingKey naming what was looked up.
template <class Dict>
const auto& Lookup(const Dict& dict, const std::string& key, const char* what) {
    auto found = dict.find(key);
    if (found == dict.end()) throw engine::MissingKey(fmt::format("GameMgr.CollectStageCfg: no {} [{}]", what, key));
    return found->second;
}

// The resource path of a page's template.
std::string PagePath(std::string_view page) { return fmt::format("{}{}", kPageFolder, page); }

template <class Pointer>
auto& Require(const Pointer& p, const char* what) {
    if (!p) throw engine::MissingObject(fmt::format("GameMgr.{}: the start-up has not made it yet", what));
    return *p;
}

}  // namespace

GameMgr::GameMgr() = default;
GameMgr::~GameMgr() = default;

CfgMgr& GameMgr::cfg() const { return Require(cfg_, "cfg"); }
DataMgr& GameMgr::data() const { return Require(data_, "data"); }
ResMgr& GameMgr::res() const { return Require(res_, "res"); }
PoolMgr& GameMgr::pool() const { return Require(pool_, "pool"); }

// --- start-up steps, in the facade's order ---

void GameMgr::InitConfig() {
    cfg_ = std::make_unique<CfgMgr>();
    cfg_->LoadAndInitSelf();
}

void GameMgr::InitData() {
    date = std::make_shared<DateCtrler>(*this);
    // The first-play set-up builds the card registry, which reads the configuration loaded just before.
    data_ = std::make_shared<DataMgr>(DataMgrOptions{
        .device = engine::DeviceIdOptions{.fallbackFile = engine::Platform::Current().DataDir() / "device-id"}});
}

void GameMgr::InitRes() {
    res_ = std::make_unique<ResMgr>();
    pool_ = std::make_unique<PoolMgr>(engine::Ref<engine::Transform>(GetTransform()), true, "PoolRoot");
}

void GameMgr::InitUI() {
    FrameworkFacade::InitUI();
    UIButton::Init(engine::Ref<engine::Transform>(ui()->root()), 2, kDefaultBtnStyle,
                   UIButton::BtnClickHook::Bind<&GameMgr::OnUIBtnTap>(*this));
    // The UI scales with the screen's height.
    if (engine::Ref<engine::CanvasScaler> scaler = ui()->canvas()->Owner().GetComponent<engine::CanvasScaler>())
        scaler->matchWidthOrHeight = 1;
}

// The facade's set-up (a 3D canvas under the root, this registry) in landscape.
UIMgr::Config GameMgr::Init_GetUIMgrConfig() {
    UIMgr::Config cfg = FrameworkFacade::Init_GetUIMgrConfig();
    cfg.width = 1334;
    cfg.height = 750;
    return cfg;
}

std::shared_ptr<UIMgr::CreateConfigs> GameMgr::Init_GetUIConfig() {
    auto dict = std::make_shared<UIMgr::CreateConfigs>();
    const engine::ClassRegistry& game = engine::ClassRegistry::Global();
    GetUITypeWithEnum<UIMgr::CommonUIName>(game, "", [&](const engine::ClassEntry* type) {
        CollotUIDict(*dict, kCommonFolder, std::string(engine::SimpleTypeName(type->Name())), type);
    });
    GetUITypeWithEnum<UIName>(game, kScreenNamespace, [&](const engine::ClassEntry* type) {
        const std::string name(engine::SimpleTypeName(type->Name()));
        CollotUIDict(*dict, name.ends_with("Page") ? kPageFolder : kPanelFolder, name, type);
    });
    return dict;
}

void GameMgr::InitInput() {
    engine::Ref<UIMgr> mgr = ui();
    engine::Ref<engine::RectTransform> area = UIMgr::Tools::AddEmptyFullChild("Input", mgr->root());
    // Under every page, panel and common root: it catches only the touches that no screen takes.
    area->SetAsFirstSibling();
    engine::Ref<engine::Image> catcher = area->Owner().AddComponent<engine::Image>();
    catcher->color = engine::Color(1, 1, 1, 0);
    input_ = area->Owner().AddComponent<InputModule::UIDragInputter>();
}

void GameMgr::InitCtrlers() {
    ad = std::make_shared<AdCtrler>(*this);
    if (guideFactory_) guide = guideFactory_(*this);
    ubda = std::make_shared<UBDACtrler>(*this);
}

std::shared_ptr<IADCtrler> GameMgr::InitPlatformAD() { return MakePlatformAdCtrler(*this); }

void GameMgr::StartGameWithEndOfInit() {
    if (const std::int32_t lockFrame = GlobalConfig::Game().lockFrame; lockFrame > 0)
        engine::Engine::Current().TargetFrameRate(lockFrame);
    startingUp_ = true;
    // Whatever stalls the way to the home page (a page that never calls back, a fade that never covers) ends
    // the run once the deadline passes, naming the wait it was in.
    startUpDeadline_ = Timer::SetTimeOut(
        [self = engine::Ref<GameMgr>(*this)] {
            if (self && self->startingUp_)
                StopStartUp(fmt::format("waited {} s for {}", kStartUpSeconds, self->startUpWait_));
        },
        kStartUpSeconds);
    StartUpWaitsFor(fmt::format("the loading page [{}] to fill its bar", PagePath("LoadPage")));
    if (!ui()->NavigateTo(UIName::LoadPage, engine::Box(LoadCompletion([this] { ResLoadCpl(); }))))
        throw engine::MissingObject(
            fmt::format("the loading page could not be made from its template [{}]", PagePath("LoadPage")));
}

void GameMgr::StartUpWaitsFor(std::string what) { startUpWait_ = std::move(what); }

void GameMgr::StopStartUp(std::string_view what) {
    engine::Log::Error("[GameMgr] the start-up cannot reach the home page: {}; stopping", what);
    if (engine::Engine::Exists()) engine::Engine::Current().Quit(1);
}

void GameMgr::Listen(bool isOn) {
    DataMgr& d = data();
    d.isSound.Listen(isOn, IObservable<bool>::Handler::Bind<&GameMgr::On_isSound_VC>(*this));
    d.isVibrate.ListenAndInit(isOn, IObservable<bool>::Handler::Bind<&GameMgr::On_isVibrate_VC>(*this));
}

void GameMgr::On_isSound_VC(bool nv, bool ov) { FrameworkFacade::On_isSound_VC(nv, ov); }

// --- scene flow ---

void GameMgr::ResLoadCpl() {
    // The switches of every audio source follow the saved sound switch; the data lives as long as they may.
    AudioSourceSwitch::isSound = std::shared_ptr<IObservable<bool>>(data_, &data_->isSound);
    const bool sound = data().isSound.Value();
    On_isSound_VC(sound, sound);
    GotoHome_Init();
}

void GameMgr::GotoHome_Init() {
    StartUpWaitsFor(fmt::format("the fade into the scene [{}]", kHomeScene));
    LoadScene_Fade(kHomeScene, [this] { GotoHome_Post(); });
}

void GameMgr::InstallStage(std::unique_ptr<IStageEntry> stage) { stage_ = std::move(stage); }

void GameMgr::InstallGuide(GuideFactory factory) { guideFactory_ = std::move(factory); }

void GameMgr::GotoHome_Post() {
    if (startingUp_ && engine::Engine::Current().Scenes().ActiveScene().Name() != kHomeScene) {
        startingUp_ = false;
        StopStartUp(fmt::format("the scene [{}] could not be loaded", kHomeScene));
        return;
    }
    if (ui()->NavigateTo(UIName::HomePage)) {
        engine::Log::Info("[GameMgr] home page shown");
    } else if (startingUp_) {
        StopStartUp(fmt::format("the home page could not be made from its template [{}]", PagePath("HomePage")));
    }
    startingUp_ = false;
    Timer::ClearTimer(std::exchange(startUpDeadline_, -1));
}

void GameMgr::GotoHome() {
    LoadSceneAsync_Fade(kHomeScene, [this] {
        // The play scene has gone with the match's objects; what the stage keeps beyond it goes now.
        if (stage_) stage_->TeardownStage();
        GotoHome_Post();
    });
}

void GameMgr::GotoStage() {
    LoadSceneAsync_Fade(kStageScene, [this] { GotoStage_Post(); });
}

void GameMgr::GotoStage_Post() {
    ui()->NavigateTo(UIName::EmptyPage);
    std::shared_ptr<GameStartConfig> config = CollectStageCfg();
    if (stage_) stage_->StartStage(config);
}

std::shared_ptr<GameStartConfig> GameMgr::CollectStageCfg() {
    auto config = std::make_shared<GameStartConfig>();
    config->roleConfig = Lookup(Role::Mgr::myModels(), data().usingRoleId.Value(), "role")->config;
    config->roleData = Data::Role::Base::CreateSimple(0, UINumericalValueControl::standbyAtPresent_skinId);
    for (const std::int32_t id : UINumericalValueControl::arrayList) {
        config->cardConfigs.push_back(Lookup(ItemCard::Mgr::myModelsFromId(), std::to_string(id), "card")->config);
        config->cardDatas.push_back(Data::ItemCard::Base::CreateSimple(1, kStageCardSkin));
    }
    ec().Emit(GameEvent::OnStageInit, engine::Box(config));
    return config;
}

std::function<void()> GameMgr::Later(std::function<void()> onCpl) {
    return [onCpl = std::move(onCpl)] {
        if (onCpl) Timer::SetTimeOut(onCpl, 0);
    };
}

void GameMgr::LoadScene_Fade(const std::string& name, std::function<void()> onCpl) {
    Fade([this, name, later = Later(std::move(onCpl))] {
        LoadScene(name);
        later();
    });
}

void GameMgr::LoadSceneAsync(const std::string& name, std::function<void()> onCpl) {
    engine::Ref<UIMgr> mgr = ui();
    mgr->HideAllPanel();
    engine::Ref<UIBase> page = mgr->NavigateTo(UIName::LoadPage);
    auto* sink = page ? dynamic_cast<ILoadingProgress*>(&*page) : nullptr;
    StartCoroutine(FrameworkFacade::LoadSceneAsync(name, sink, Later(std::move(onCpl))));
}

void GameMgr::LoadSceneAsync_Fade(const std::string& name, std::function<void()> onCpl) {
    // NOTE: no fade. The loading page covers the whole screen from the first frame of the load to its end, so a
    // fade would only hide that page; the name is kept for the flows that call it.
    LoadSceneAsync(name, std::move(onCpl));
}

void GameMgr::OnUIBtnTap(UIButton&, int style) {
    if ((style & static_cast<int>(UIBtnStyle::Vibrate)) != 0) PlatformTools::VibrateShortHeavy();
}

void GameMgr::AddCoin(std::int32_t coin) { ui()->ShowToase(fmt::format("获得{}金币", coin), 1); }

}  // namespace Orvane
