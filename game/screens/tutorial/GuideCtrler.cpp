/*
 * Turns the UI manager's show and hide events into tutorial pointers and saved progress. Handle
 * matches the screen name, checks the flow where it matters and calls a handler; the handler picks
 * a target and calls a PointAt overload, which leads through Show to Point at the end of the
 * frame. Point hooks the target's button, raises it and places the hand, and the hooked tap can
 * store the next step. All flows share the saved step, the raised targets in helper, one overlay
 * and the pending timer ids. Once Dispose has dropped step_ and helper, null checks on them turn
 * late calls into no-ops.
 */
#include "game/screens/tutorial/GuideCtrler.h"

#include "game/screens/cards/NewItemCard.h"
#include "game/screens/cards/SelectBorderCtrl.h"
#include "game/screens/pages/HomePage.h"
#include "game/screens/panels/CDBoxPanel.h"
#include "game/screens/panels/DrawCardPanel.h"
#include "game/screens/panels/ItemCardPanel.h"
#include "game/screens/panels/RoleSelectPanel.h"
#include "game/screens/panels/SkinTryPlayPanel.h"
#include "game/screens/panels/StageEndPanel.h"
#include "game/screens/tutorial/GuidePanel.h"
#include "game/shell/analytics/UbdaEvents.h"
#include "game/shell/common/UIName.h"
#include "game/shell/config/ConfigItemCard.h"
#include "game/shell/data/UINumericalValueControl.h"
#include "framework/app/ui/UIButton.h"
#include "framework/core/timer/Timer.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Enum.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace Orvane {

namespace {

using engine::Ref;

constexpr const char* kBoxButton = "treasureBox/DrawBtn";
constexpr const char* kCdBoxText = "胜利后可获得宝箱，点击开启获得奖励";
constexpr const char* kCdBoxVideoText = "高级的宝箱可观看广告直接获取奖励";
constexpr const char* kCardSetText = "点击使用可上阵道具卡，在战斗中即可使用哦";
// The three free draws a day are fixed in this text; nothing here computes the number, so it has
// to be kept in step with the card-pack rules by hand.
constexpr const char* kCardDrawText = "每日拥有3次免费抽卡机会";
constexpr const char* kCardDrawVideoText = "高级卡包可通过观看广告开启";
constexpr const char* kSelectRoleText = "点击追捕者角色可切换阵营";
// The loadout slot the card-set flow puts its card into.
constexpr std::size_t kGuideSlot = 2;

// The flags are combined and tested as plain integers: HideGuide | QuiteOrgBtn is 2 | 4 = 6, in
// which Has finds both of these but neither None (1) nor OneClickMask (8).
constexpr std::int32_t Bit(GuideCtrler::OnClick flag) { return static_cast<std::int32_t>(flag); }
constexpr bool Has(std::int32_t option, GuideCtrler::OnClick flag) { return (option & Bit(flag)) != 0; }

// The member of UIName with exactly this name.
std::optional<UIName> ScreenNamed(std::string_view name) {
    // Names are compared exactly, so a screen whose name is no member of UIName gives nullopt, and
    // Handle then leaves the current pointer alone.
    for (const auto& member : engine::EnumMembers<UIName>())
        if (member.name == name) return member.value;
    return std::nullopt;
}

// The component of the child at path under parent: its button when it has one, else its transform.
Ref<engine::Component> Part(const Ref<engine::SceneObject>& parent, std::size_t child, const char* path) {
    // A missing parent, child or path gives an empty Ref instead of a failure; Point later logs it
    // and shows nothing. A null path means the child itself.
    if (!parent || child >= parent->GetTransform().ChildCount()) return {};
    Ref<engine::Transform> at = parent->GetTransform().Child(child);
    if (path) at = at->Find(path);
    if (!at) return {};
    // The button is preferred because HookTap can only carry the tutorial on through a UIButton; a
    // bare transform can still be pointed at.
    if (Ref<UIButton> button = at->Owner().GetComponent<UIButton>()) return button;
    return at;
}

// The screen shown as T, or none when it is another one.
template <class T>
Ref<T> As(const Ref<UIBase>& screen) {
    return screen ? engine::RefCast<T>(screen) : Ref<T>{};
}

bool MayUse(UseLimit limit, bool isEscaper) {
    // A General card passes for both sides; otherwise the limit must be the side's own, so with
    // isEscaper true a Hunter card is refused.
    return limit == UseLimit::General || limit == (isEscaper ? UseLimit::Escaper : UseLimit::Hunter);
}

}  // namespace

// ==== construction ====

GuideCtrler::GuideCtrler(engine::Ref<UIMgr> ui)
    : ui_(std::move(ui)), step_(std::make_unique<ObservableLSInt>(kStepKey, 1)),
      helper(std::make_unique<GuideHelper>()) {
    helper->baseOdrer = kRaiseOrder;
    // NOTE: only the six steps are ever written; any other stored value would leave the tutorial pointing at
    // nothing (or at the wrong screen), so it resumes at the nearest earlier step.
    const std::int32_t stored = step_->Value();
    if (std::find(std::begin(kSteps), std::end(kSteps), stored) == std::end(kSteps)) {
        std::int32_t resume = kSteps[0];
        // kSteps is ascending, so the last entry not above the stored value wins: 25 resumes at
        // 21. A value below 1 matches no entry and keeps the first step, 1.
        for (const std::int32_t s : kSteps)
            if (s <= stored) resume = s;
        engine::Log::Error("[GuideCtrler] the saved step {} is none of the tutorial's steps; resuming at step {}",
                           stored, resume);
        SetStep(resume);
    }
    // Runs after the repair above, so a stored 60 has already become 51, which is flow End, and no
    // listener is attached.
    if (!IsInFlow(Flow::End)) Listen(true);
}

GuideCtrler::~GuideCtrler() {
    // The pending timers capture this directly, unlike the button actions, which Guarded ties to
    // life_. They have to be cancelled here or they would run on a destroyed controller.
    ClearTimers();
    Listen(false);
}

void GuideCtrler::Listen(bool isOn) {
    // The flag makes repeated calls harmless: after Dispose has stopped listening, the
    // destructor's own call does nothing.
    if (isOn == listening_ || !ui_) return;
    if (isOn) {
        onShow_ = UIMgr::Handler::Bind<&GuideCtrler::OnUIShow>(*this);
        onHide_ = UIMgr::Handler::Bind<&GuideCtrler::OnUIHide>(*this);
    }
    // The handlers are kept as members so that switching off passes the same ones that were
    // registered.
    ui_->Listen(isOn, UIMgr::Event::UI_SHOW, onShow_);
    ui_->Listen(isOn, UIMgr::Event::UI_HIDE, onHide_);
    listening_ = isOn;
}

// ==== flows ====

bool GuideCtrler::IsInFlow(Flow flow) const { return CurFlow() == flow; }

// Integer division maps a step to its flow: 1 gives Begin, 11 gives CdBox, 51 gives End. Without a
// step, after Dispose, the tutorial counts as ended.
GuideCtrler::Flow GuideCtrler::CurFlow() const { return step_ ? static_cast<Flow>(step_->Value() / 10) : Flow::End; }

// The 11 is one flow further (10) plus the first step in it (1): CdBox (1) gives 21, the start of
// CardSet. Pass only flows before End, since End would give 61, which is not in kSteps.
void GuideCtrler::NextFlow(Flow flow) { SetStep(static_cast<std::int32_t>(flow) * 10 + 11); }

void GuideCtrler::SetStep(std::int32_t value) {
    if (step_) step_->Value(value);
}

std::int32_t GuideCtrler::GuideItemId(bool isEscaper) {
    const auto& dict = Config::ItemCard::Base::Dict();
    // The fixed card is returned when the side may use it, without looking at what a new player
    // owns; the ownership test applies only to the search below.
    if (auto found = dict.find(std::to_string(itemId));
        found != dict.end() && MayUse(found->second->useLimit, isEscaper))
        return itemId;
    const std::vector<std::string>& owned = Config::ItemCard::Base::StandardItem();
    for (const Config::ItemCard::Base::Ptr& card : Config::ItemCard::Base::List()) {
        if (!MayUse(card->useLimit, isEscaper)) continue;
        if (std::find(owned.begin(), owned.end(), card->id) != owned.end()) continue;
        // The search needs card ids that are decimal numbers, as std::stoi throws on text it
        // cannot convert.
        return std::stoi(card->id);
    }
    return 0;
}

// ==== the screens ====

void GuideCtrler::OnUIShow(const UISwitchEvent& e) {
    // Handle has only queued its pointer at this point, so HideGuide clears the previous one and
    // the new one appears at the end of the frame. Showing pointers immediately would let this
    // call wipe them out.
    if (Handle(e.showUiName, e.showUi, true)) HideGuide();
}

void GuideCtrler::OnUIHide(const UISwitchEvent& e) {
    // The name is that of the screen going away, while showUi belongs to the other side of the
    // switch. Handle reads showUi only when isShow is true, so it plays no part here.
    if (Handle(e.hideUiName, e.showUi, false)) HideGuide();
}

bool GuideCtrler::Handle(const std::string& name, const engine::Ref<UIBase>& showUi, bool isShow) {
    const std::optional<UIName> screen = ScreenNamed(name);
    if (!screen || !step_) return false;
    switch (*screen) {
        case UIName::HomePage:
            if (!isShow) return true;
            // Returning false leaves the overlay alone, so a home page shown after the last step
            // neither points at anything nor triggers a hide.
            if (IsInFlow(Flow::End)) return false;
            HomePoint();
            return true;
        case UIName::SkinTryPlayPanel:
            if (isShow)
                if (Ref<UI::SkinTryPlayPanel> panel = As<UI::SkinTryPlayPanel>(showUi))
                    PointAt(panel->stp_PlayGameBtn, "", Bit(OnClick::HideGuide), {});
            return true;
        case UIName::StageEndPanel:
            if (isShow) OnStageEnd(As<UI::StageEndPanel>(showUi));
            return true;
        case UIName::CDBoxPanel:
            // Closing the panel may bring the home page back into view without a show event of its
            // own, so HomeReturn checks for that and points at the button of the flow now current.
            // The two card panels below work the same way.
            if (!isShow)
                HomeReturn();
            else if (IsInFlow(Flow::CdBox))
                OnCdBox(As<UI::CDBoxPanel>(showUi));
            return true;
        case UIName::ItemCardPanel:
            if (!isShow)
                HomeReturn();
            else if (IsInFlow(Flow::CardSet))
                OnCardSet(As<UI::ItemCardPanel>(showUi));
            return true;
        case UIName::DrawCardPanel:
            if (!isShow)
                HomeReturn();
            else if (IsInFlow(Flow::CardDraw))
                OnCardDraw(As<UI::DrawCardPanel>(showUi));
            return true;
        case UIName::RoleSelectPanel:
            if (isShow && IsInFlow(Flow::SelectCharacter)) OnSelectCharacter(showUi);
            return true;
        // The overlay's own panel ends up here too, so an event about it does not make the
        // tutorial hide it again.
        default: return false;
    }
}

void GuideCtrler::HomePoint() {
    Ref<UI::HomePage> home = ui_ ? ui_->GetPage<UI::HomePage>(UIName::HomePage) : Ref<UI::HomePage>{};
    if (!home) return;
    Ref<UIButton> button;
    switch (CurFlow()) {
        case Flow::Begin: button = home->startGameBtn; break;
        case Flow::CdBox: button = home->cdBoxBtn; break;
        case Flow::CardSet: button = home->cardSetBtn; break;
        case Flow::CardDraw: button = home->cardDrawBtn; break;
        case Flow::SelectCharacter: button = home->selectCharacterBtn; break;
        default: return;
    }
    // The two-argument form leaves the button's taps unhooked: the tap opens a screen as usual,
    // and that screen's show event carries the tutorial on.
    if (button) PointAt(button, "");
}

void GuideCtrler::HomeReturn() {
    // With a panel still open the home button may be covered, so nothing is pointed at until the
    // last one has closed and the current page is the home page.
    if (!ui_ || ui_->GetActivePanelCount(true) > 0) return;
    Ref<UIBase> page = ui_->curPage();
    if (page && page->uiName() == engine::EnumName(UIName::HomePage)) HomePoint();
}

void GuideCtrler::OnStageEnd(const engine::Ref<UI::StageEndPanel>& panel) {
    HideGuide();
    // StageEndPanel::OnShow adds a box as well, so together the two calls take a player with no
    // boxes to two. OnCdBox later needs both: the first to open and the second for the video hint.
    // AddBox itself stops at four.
    if (panel) panel->AddBox();
    SetStep(11);
    if (panel) PointAt(panel->returnBtn, "", Bit(OnClick::HideGuide), {});
    UbdaEvents::guide::step::startStageEnd.Send();
}

void GuideCtrler::OnCdBox(const engine::Ref<UI::CDBoxPanel>& panel) {
    if (!panel) return;
    const Ref<engine::Component> first = Part(panel->ItemsParent, 0, kBoxButton);
    const Ref<engine::Component> second = Part(panel->ItemsParent, 1, kBoxButton);
    const std::int32_t card = GuideItemId(UINumericalValueControl::atPresentCamp != "H");
    // The second button and the card are looked up before the tap and captured, so the action does
    // not search the list again after the award has been given.
    PointAt(first, kCdBoxText, Bit(OnClick::HideGuide) | Bit(OnClick::QuiteOrgBtn), [this, panel, second, card] {
        if (panel && card != 0) panel->GuideAward(card, kGuideAwardCount, 0);
        // The step becomes 21 before the video hint is queued. A player who leaves during the hint
        // therefore goes on with the card-set flow and does not get the guide award again.
        NextFlow(Flow::CdBox);
        if (panel) PointWhenAwardCloses(panel, panel->GetAwardInterface, second, kCdBoxVideoText);
        UbdaEvents::guide::step::endCdBox.Send();
    });
}

void GuideCtrler::OnCardSet(const engine::Ref<UI::ItemCardPanel>& panel) {
    if (!panel) return;
    const std::int32_t card = GuideItemId(panel->isJudge_thief);
    const std::string id = std::to_string(card);
    // The collected cells are the active siblings of the template that show a card; the last one counts.
    Ref<UI::NewItemCard> cell;
    if (panel->collectedItemPfb)
        if (Ref<engine::Transform> grid = panel->collectedItemPfb->GetTransform().Parent())
            for (std::size_t i = 0; i < grid->ChildCount(); ++i) {
                Ref<UI::NewItemCard> c = grid->Child(i)->Owner().GetComponent<UI::NewItemCard>();
                if (!c || c == panel->collectedItemPfb || !c->Owner().ActiveSelf() || !c->ItemIcon) continue;
                // A cell is recognised by its icon: the sprite must be named like the card id, for
                // example "1004".
                if (c->ItemIcon->sprite && c->ItemIcon->sprite->name == id) cell = c;
            }
    const Ref<engine::Component> slot = Part(panel->icp_TheCardParent, kGuideSlot, nullptr);
    const Ref<UIButton> use = panel->SelectBorder ? panel->SelectBorder->Use_Item : Ref<UIButton>{};
    // NOTE: a card the side may not take shows a locked cell, and one already in the loadout offers no use
    // button: the tutorial never points at either and passes the step over.
    const bool usable =
        card != 0 && cell && cell->ItemBtn && cell->ItemBtn->Interactable() && use && slot && !panel->IsInList(card);
    if (!usable) {
        engine::Log::Warning(
            "[GuideCtrler] no usable collected card [{}] on the {} side; the card-set step is passed over", id,
            panel->isJudge_thief ? "escaper" : "hunter");
        // The saved step moves to 31, so closing this panel makes HomeReturn point at the
        // card-draw button instead of sending the player back here.
        NextFlow(Flow::CardSet);
        return;
    }
    // The order follows the player's taps: select the card, press use, choose the slot. Only the
    // last link saves progress, so leaving the panel earlier keeps step 21 and the chain starts
    // again the next time the panel opens.
    PointAt(std::vector<PointAtInfo>{
        {.target = cell->ItemBtn, .onClick = {}, .option = Bit(OnClick::None), .info = kCardSetText},
        {.target = use, .onClick = {}, .option = Bit(OnClick::None), .info = kCardSetText},
        {.target = slot,
         .onClick =
             [this] {
                 NextFlow(Flow::CardSet);
                 UbdaEvents::guide::step::endCardSet.Send();
             },
         .option = Bit(OnClick::HideGuide),
         .info = ""},
    });
    UbdaEvents::guide::step::startCardSet.Send();
}

void GuideCtrler::OnCardDraw(const engine::Ref<UI::DrawCardPanel>& panel) {
    if (!panel) return;
    const Ref<engine::Component> purple = panel->DeadPurpleCardBag;
    PointAt(panel->SilverBlueCardBag, kCardDrawText, Bit(OnClick::HideGuide), [this, panel, purple] {
        NextFlow(Flow::CardDraw);
        if (panel) PointWhenAwardCloses(panel, panel->GetAwardInterface, purple, kCardDrawVideoText);
        UbdaEvents::guide::step::endCardDraw.Send();
    });
    UbdaEvents::guide::step::startCardDraw.Send();
}

void GuideCtrler::OnSelectCharacter(const engine::Ref<UIBase>& screen) {
    Ref<UI::RoleSelectPanel> panel = As<UI::RoleSelectPanel>(screen);
    // Step 51 is stored as soon as the screen opens, so the tutorial counts as finished even if
    // the hint is never tapped. The tap only releases the listeners and the overlay early.
    NextFlow(Flow::SelectCharacter);
    if (panel)
        PointAt(Part(panel->RoleCard_blueParent, 0, nullptr), kSelectRoleText, Bit(OnClick::OneClickMask),
                [this] { Dispose(); });
    UbdaEvents::guide::step::startSelectRole.Send();
}

void GuideCtrler::PointWhenAwardCloses(engine::Ref<UIBase> panel, engine::Ref<engine::SceneObject> awardView,
                                       engine::Ref<engine::Component> target, std::string info) {
    // The callback runs repeatedly until it returns true. A view that is null or not active at the
    // first check counts as closed, so the award has to be on screen by then or the hint comes too
    // early.
    timers_.push_back(Timer::SetUpdate([this, panel, awardView, target, info]() -> bool {
        // NOTE: a panel closed while its award view was up would otherwise wait for it across later flows and
        // point at a screen that is no longer there.
        if (!panel || !panel->Owner().ActiveInHierarchy() || panel->uiState() != UIBase::UIState::Show) return true;
        if (awardView && awardView->ActiveSelf()) return false;
        PointAt(target, info, Bit(OnClick::OneClickMask), {});
        return true;
    }));
}

// ==== the overlay ====

void GuideCtrler::HideGuide() {
    // After Dispose helper is null and the call ends here; otherwise Panel() below would build the
    // overlay anew. This also covers a tap whose action was Dispose itself.
    if (!helper) return;
    helper->ClearAllCanvas();
    if (Ref<UI::GuidePanel> panel = Panel()) panel->Owner().SetActive(false);
}

void GuideCtrler::Dispose() {
    // Listening stops first so that hiding the overlay's panel below raises no event back into
    // this object.
    Listen(false);
    ClearTimers();
    if (helper) helper->ClearAllCanvas();
    if (ui_ && _panel) ui_->HidePanel(UIName::GuidePanel);
    // From here on step() returns null and CurFlow() reports End. Button hooks still attached can
    // run, as life_ remains, but SetStep, Point and HideGuide all stop at their null checks.
    step_.reset();
    helper.reset();
    _panel = {};
}

GuideCtrler::Action GuideCtrler::Guarded(Action action) const {
    // Only a weak reference to life_ is captured. A strong one would keep the token alive in the
    // button and the check would pass after the controller is gone.
    return [life = std::weak_ptr<char>(life_), action = std::move(action)] {
        if (life.lock() && action) action();
    };
}

void GuideCtrler::ClearTimers() {
    for (const int timer : timers_) Timer::ClearTimer(timer);
    timers_.clear();
}

engine::Ref<UI::GuidePanel> GuideCtrler::Panel() {
    // ShowPanel is called only until it succeeds; later showings just switch the kept panel's
    // object on and off. After a failure _panel stays empty, so the next pointer tries again.
    if (_panel || !ui_) return _panel;
    _panel = engine::RefCast<UI::GuidePanel>(ui_->ShowPanel(UIName::GuidePanel));
    if (!_panel) {
        engine::Log::Error("[GuideCtrler] the tutorial's overlay could not be shown");
        return {};
    }
    // Above every page, panel and common panel: the mask at 100, a raised target at 200, the hand at 500.
    engine::Transform& t = _panel->GetTransform();
    t.SetParent(ui_->root(), false);
    engine::Vector3 at = t.LocalPosition();
    at.z = -1000;
    t.LocalPosition(at);
    t.SetAsLastSibling();
    if (Ref<engine::Image> mask = _panel->Mask()) GuideHelper::AddCanvas(*mask, kMaskOrder, true);
    if (_panel->finger) GuideHelper::AddCanvas(*_panel->finger, kFingerOrder, true);
    return _panel;
}

// ==== pointers ====

void GuideCtrler::PointAt(engine::Ref<engine::Component> target, std::string info) {
    Show({.target = std::move(target), .onClick = {}, .option = Bit(OnClick::None), .info = std::move(info)}, false);
}

void GuideCtrler::PointAt(engine::Ref<engine::Component> target, std::string info, std::int32_t option,
                          Action onClick) {
    Show({.target = std::move(target), .onClick = std::move(onClick), .option = option, .info = std::move(info)}, true);
}

void GuideCtrler::PointAt(const PointAtInfo& info) { Show(info, true); }

// Starts the first link at once; each later one waits for the tap before it. With three links the
// counter goes 0, 1, 2, 3, and the call after the third tap finds nothing left. An empty list ends
// on the first call.
void GuideCtrler::PointAt(std::vector<PointAtInfo> infos) {
    struct Chain {
        std::vector<PointAtInfo> links;
        std::size_t counter = 0;
    };
    auto chain = std::make_shared<Chain>(Chain{std::move(infos), 0});
    // The records keep their own actions; the copy pointed at carries the step to the next link.
    auto next = std::make_shared<std::function<void(const std::shared_ptr<Chain>&)>>();
    *next = [this, weakNext = std::weak_ptr(next)](const std::shared_ptr<Chain>& c) {
        if (c->counter >= c->links.size()) return;
        PointAtInfo link = c->links[c->counter++];
        Action old = std::move(link.onClick);
        auto stepOn = weakNext.lock();
        link.onClick = [old, c, stepOn] {
            // The link's own action runs before the next link is requested, so progress it stores
            // is already in place when the next pointer is queued.
            if (old) old();
            if (stepOn) (*stepOn)(c);
        };
        if (link.delayShow <= 0) {
            PointAt(link);
        } else {
            // The timer id is recorded so that ClearTimers can cancel a link still waiting; once
            // due, it is still shown at the end of that frame.
            timers_.push_back(Timer::SetTimeOut([this, link] { PointAt(link); }, link.delayShow));
        }
    };
    (*next)(chain);
}

void GuideCtrler::Show(PointAtInfo info, bool hookTap) {
    // Drops the ids of finished timers; otherwise the list would grow with every pointer for as
    // long as the tutorial runs.
    std::erase_if(timers_, [](int timer) { return !Timer::ContainsTimer(timer); });
    timers_.push_back(Timer::SetEndOfFrame([this, info = std::move(info), hookTap] { Point(info, hookTap); }));
}

void GuideCtrler::Point(const PointAtInfo& info, bool hookTap) {
    // This also vouches for helper further down, because Dispose resets the two together.
    if (!step_) return;
    if (!info.target) {
        engine::Log::Warning("[GuideCtrler] a pointer's target is gone; nothing is pointed at");
        return;
    }
    const bool oneClick = Has(info.option, OnClick::OneClickMask);
    // Hooked before the overlay is fetched, so the tap still moves the tutorial on when the
    // overlay cannot be shown.
    if (!oneClick && hookTap) HookTap(info);
    Ref<UI::GuidePanel> panel = Panel();
    if (!panel) return;
    if (!panel->Owner().ActiveSelf()) panel->Owner().SetActive(true);
    if (Ref<engine::Image> mask = panel->Mask(); mask && !mask->Owner().ActiveSelf()) mask->Owner().SetActive(true);
    // In this mode the target is neither raised nor hooked; the action goes to the overlay's
    // one-click mask instead. That suits hints about something the player need not press, such as
    // the second box.
    if (oneClick) {
        panel->PointAt(info.target->GetTransform(), info.info);
        panel->AddOneClickMask(info.onClick ? Guarded(info.onClick) : Action{});
        return;
    }
    helper->AddCanvas(*info.target);
    panel->PointAt(info.target->GetTransform(), info.info);
}

void GuideCtrler::HookTap(const PointAtInfo& info) {
    // The target may be the button itself or another component on the same object. With no button
    // at all nothing is hooked: the hand still shows, but no tap there runs the action.
    Ref<UIButton> button = engine::RefCast<UIButton>(info.target);
    if (!button) button = info.target->Owner().GetComponent<UIButton>();
    if (!button) return;
    // None takes precedence over the other flags: an option of 1 | 2 = 3 ends in this branch and
    // the overlay is not hidden after the tap.
    if (Has(info.option, OnClick::None)) {
        button->ClosureOneClick(info.onClick ? UIButton::Callback(Guarded(info.onClick)) : UIButton::Callback(), false);
        return;
    }
    const bool hide = Has(info.option, OnClick::HideGuide);
    // The action runs before the hide. A pointer it requests is only queued until the end of the
    // frame, so HideGuide removes the old pointer and not the new one.
    button->ClosureOneClick(UIButton::Callback(Guarded([this, action = info.onClick, hide] {
                                if (action) action();
                                if (hide) HideGuide();
                            })),
                            Has(info.option, OnClick::QuiteOrgBtn));
}

}  // namespace Orvane
