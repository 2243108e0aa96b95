/*
 * Shows up to four treasure boxes from a saved count and opens one for a rewarded video. OnShow
 * judges the box rule into usable_, then each place is drawn full or empty. A tap goes through
 * OpenBox, whose video callback gives the award and then empties the place, while a failed video
 * arrives in OnVideoResult and frees the button again. Whether a place is full is read from the
 * scene itself, and only the number of full places is saved.
 */
#include "game/screens/panels/CDBoxPanel.h"

#include "game/screens/cards/CardAward.h"
#include "game/screens/cards/CardViews.h"
#include "game/screens/home/UIFunctionRealization.h"
#include "game/screens/home/UIInteractionCall.h"
#include "game/shell/ads/AdCtrler.h"
#include "game/shell/data/UINumericalValueControl.h"
#include "game/shell/startup/GameMgr.h"
#include "framework/app/ui/UIMgr.h"
#include "engine/base/Log.h"
#include "engine/core/Random.h"
#include "engine/core/math/Quaternion.h"
#include "engine/reflect/Enum.h"

#include <fmt/format.h>

#include <memory>

namespace Orvane::UI {

namespace {

constexpr std::int32_t kFirstCard = 1000;
constexpr std::int32_t kCardKinds = 7;  // ids 1001 to 1007

}  // namespace

// Element 1 is the amount BoxAward reads, so the size must be tested before it is looked at.
std::string CDBoxPanel::RuleProblem(const TreasureBoxAward& rule) {
    if (rule.cardDebrisAmount.size() < 2) return "cardDebrisAmount has no element 1";
    if (rule.cardDebrisAmount[1] < 0)
        return fmt::format("{} fragments a card (none below 0 are possible)", rule.cardDebrisAmount[1]);
    return {};
}

void CDBoxPanel::OnInit() {
    if (doubleVideoBtn) doubleVideoBtn->AddClick(UIButton::Callback::Bind<&CDBoxPanel::CloseAward>(*this));
    // The place number is captured by value, so each button keeps its own.
    for (std::int32_t i = 0; i < kPlaces; ++i)
        if (engine::Ref<UIButton> b = DrawBtn(i)) b->AddClick(UIButton::Callback(*this, [this, i] { OpenBox(i); }));
}

void CDBoxPanel::ListenOnInitDelete(bool isOn) {
    if (!FrameworkFacade<GameMgr>::HasInstance()) return;
    FrameworkFacade<GameMgr>::Instance()->ec().Listen(
        isOn, engine::EnumName(AdCtrler::Event::OnVideoRsl),
        EventCenter<engine::Box>::Handler::Bind<&CDBoxPanel::OnVideoResult>(*this));
}

engine::Ref<engine::Transform> CDBoxPanel::Place(std::int32_t i) const {
    // A negative number must be refused before the cast, which would turn it into a huge index.
    if (!ItemsParent || i < 0 || static_cast<std::size_t>(i) >= ItemsParent->GetTransform().ChildCount()) return {};
    return ItemsParent->GetTransform().Child(static_cast<std::size_t>(i));
}

engine::Ref<UIButton> CDBoxPanel::DrawBtn(std::int32_t i) const {
    engine::Ref<engine::Transform> place = Place(i);
    return place ? CardViews::Part<UIButton>(*place, "treasureBox/DrawBtn") : engine::Ref<UIButton>();
}

bool CDBoxPanel::IsFull(std::int32_t i) const {
    engine::Ref<engine::Transform> place = Place(i);
    engine::Ref<engine::Transform> box = place ? place->Find("treasureBox") : engine::Ref<engine::Transform>();
    return box && box->Owner().ActiveSelf();
}

const TreasureBoxAward* CDBoxPanel::Rule() const {
    if (!UIFunctionRealization::allJson) return nullptr;
    // The key joins a fixed 0 and the grading: with danGrading 2 it is "0|2".
    return AllJson::Find(UIFunctionRealization::allJson->treasureBoxAward,
                         fmt::format("0|{}", UINumericalValueControl::danGrading));
}

void CDBoxPanel::OnShow(const UISwitchEvent&) {
    const TreasureBoxAward* rule = Rule();
    std::string problem = !rule ? std::string("no treasure box rules") : CardAward::ThresholdProblem();
    // The rule is not null here, because a missing one has already filled problem.
    if (problem.empty()) problem = RuleProblem(*rule);
    usable_ = problem.empty();
    if (!usable_) engine::Log::Error(fmt::format("treasure boxes are off: {}", problem));
    if (GetAwardInterface) GetAwardInterface->SetActive(false);
    ShowBoxes();
    if (panelAni) UIFunctionRealization::PanelOpenAnimator(panelAni, true, {}, false);
}

void CDBoxPanel::SetFull(std::int32_t i, bool full) {
    engine::Ref<engine::Transform> place = Place(i);
    if (!place) return;
    CardViews::ShowPart(*place, "treasureBox", full);
    CardViews::ShowPart(*place, "null", !full);
    // The button lies inside "treasureBox" and so shows only with a full place. Setting it here
    // also undoes the lock OpenBox put on it.
    if (engine::Ref<UIButton> b = DrawBtn(i)) b->Interactable(usable_);
    if (!full) return;
    engine::Ref<engine::Transform> holder = place->Find("treasureBox/RawImage");
    if (!holder) return;
    engine::Ref<engine::SceneObject> model = UIFunctionRealization::ShowModelFunction(
        engine::Ref<engine::SceneObject>(holder->Owner()), treasureBoxPath, 1, true);
    if (!model) return;
    model->GetTransform().LocalRotation(engine::Quaternion::identity);
    if (mgr) mgr->SetLayerAllChild(*model);
}

void CDBoxPanel::ShowBoxes() {
    const std::int32_t c = UIInteractionCall::GetBoxCount();
    // A count of 2 fills places 0 and 1 and empties 2 and 3; a count above four fills all four.
    for (std::int32_t i = 0; i < kPlaces; ++i) SetFull(i, i < c);
}

// The place is emptied first and the rest counted from the scene, so emptying a place twice takes
// no second box off. With places 0, 1 and 2 full, emptying 1 saves "2", and the next show fills
// places 0 and 1.
void CDBoxPanel::Empty(std::int32_t i) {
    SetFull(i, false);
    std::int32_t full = 0;
    for (std::int32_t k = 0; k < kPlaces; ++k) full += IsFull(k) ? 1 : 0;
    UIFunctionRealization::PlayerPrefsFunction(UISaveDifferentiateType::treasureBoxCounts, std::to_string(full));
}

void CDBoxPanel::OpenBox(std::int32_t i) {
    engine::Ref<UIButton> button = DrawBtn(i);
    if (!button || !usable_ || !IsFull(i)) return;
    // Locked before the video is asked for, so a second tap cannot ask for another one for the
    // same box.
    button->Interactable(false);
    // OnVideoResult learns the ad slot but not the box, and finds the button to free through this
    // number.
    videoCallReceptionValue = i;
    engine::Ref<GameMgr> game = FrameworkFacade<GameMgr>::Instance();
    if (!game || !game->ad) return;
    engine::Ref<CDBoxPanel> self(*this);
    game->ad->ShowRewardVideo(AdSlot::CdBox, [self, i] {
        if (!self) return;
        // Must come before BoxAward, whose callbacks show the button again.
        if (self->doubleVideoBtn) self->doubleVideoBtn->Owner().SetActive(false);
        self->BoxAward();
        self->Empty(i);
    });
}

void CDBoxPanel::OnVideoResult(const engine::Box& box) {
    if (!box.Has<std::shared_ptr<AdCtrler::Context>>()) return;
    const auto& ctx = box.As<std::shared_ptr<AdCtrler::Context>>();
    // Only failures of this panel's own slot matter here; a success is handled by the callback
    // given to ShowRewardVideo.
    if (!ctx || ctx->slot != AdSlot::CdBox || ctx->rsl.isSuccess) return;
    // The player may try the box again; the ad controller has told why it failed.
    if (engine::Ref<UIButton> b = DrawBtn(videoCallReceptionValue)) b->Interactable(usable_);
}

void CDBoxPanel::ClearAward() {
    if (!Award_parent) return;
    engine::Transform& cells = Award_parent->GetTransform();
    // Runs from the end, so the indexes still to visit stay right even if a child leaves the list
    // at once.
    for (std::size_t i = cells.ChildCount(); i-- > 0;)
        engine::Destroy(engine::Ref<engine::SceneObject>(cells.Child(i)->Owner()));
}

void CDBoxPanel::BoxAward() {
    ClearAward();
    const TreasureBoxAward* rule = Rule();
    if (!rule || !usable_) return;
    const std::int32_t f = rule->cardDebrisAmount[1];
    const std::int32_t a = engine::Random::Range(1, kCardKinds + 1);
    // Starting equal makes the loop draw at least once, and it repeats until the two differ. Range
    // leaves out its upper end, so both lie in 1 to 7: 3 and 5 give the cards 1003 and 1005.
    std::int32_t b = a;
    while (b == a) b = engine::Random::Range(1, kCardKinds + 1);
    lastCards_ = {kFirstCard + a, kFirstCard + b};
    engine::Ref<CDBoxPanel> self(*this);
    const auto showBack = [self] {
        if (self && self->doubleVideoBtn) self->doubleVideoBtn->Owner().SetActive(true);
    };
    // The amount is not shared out: with f at 10 both cards get 10 fragments.
    CardAward::Give(lastCards_.first, f, Award_parent, showBack);
    CardAward::Give(lastCards_.second, f, Award_parent, showBack);
    if (GetAwardInterface) GetAwardInterface->SetActive(true);
}

// Takes card and amount from the caller, so neither the box rule nor usable_ plays a part, and
// LastCards keeps its earlier value.
void CDBoxPanel::GuideAward(std::int32_t cardId, std::int32_t count, std::int32_t boxIndex) {
    ClearAward();
    engine::Ref<CDBoxPanel> self(*this);
    CardAward::Give(cardId, count, Award_parent, [self] {
        if (self && self->doubleVideoBtn) self->doubleVideoBtn->Owner().SetActive(true);
    });
    if (GetAwardInterface) GetAwardInterface->SetActive(true);
    Empty(boxIndex);
}

void CDBoxPanel::CloseAward() {
    if (GetAwardInterface) GetAwardInterface->SetActive(false);
    ClearAward();
}

}  // namespace Orvane::UI
