/*
 * Plays one match unattended, from the home page to the stage's end, as a state machine that
 * AfterFrame advances. The early legs each wait for a screen and tap one button; the play button's
 * tap also arms the MatchTrace, which attaches itself when the match is set up. From then on each
 * call steps the trace until it sees the End or the time cap. The constructor turns on the shared
 * flag BuildCtrler::aiPlaysPlayer and the destructor puts the earlier value back, so the driver
 * must outlive the match's set-up.
 */
#include "game/stage/trace/Autoplay.h"

#include "game/stage/build/BuildCtrler.h"
#include "game/stage/stage/Stage.h"
#include "game/shell/common/UIName.h"
#include "game/shell/startup/GameMgr.h"
#include "framework/app/facade/FrameworkFacade.h"
#include "framework/app/ui/UIBase.h"
#include "framework/app/ui/UIButton.h"
#include "framework/app/ui/UIMgr.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <fmt/format.h>

namespace Orvane::PlayStage {

namespace {

// The buttons of the road, by their paths in the screens' templates.
constexpr std::string_view kRoleChoiceBtn = "SelectBtn";            // on the home page
constexpr std::string_view kEscaperCards = "Panel/Escapers/Cards";  // on the role choice panel
constexpr std::string_view kHunterCards = "Panel/Hunters/Cards";    // the first card: the standard role
constexpr std::string_view kPlayBtn = "Panel/stp_PlayGameBtn";      // on the try-play panel
constexpr std::string_view kGuideSkipBtn = "Panel/SkipBtn";         // on the stage video guide

// Without a game manager the result is empty, which the legs treat as a screen not shown yet, so
// the driver keeps waiting until the road's time runs out.
engine::Ref<UIMgr> Ui() {
    if (!FrameworkFacade<GameMgr>::HasInstance()) return {};
    return FrameworkFacade<GameMgr>::Instance()->ui();
}

// The panel when it is made and shown.
engine::Ref<UIBase> Shown(const engine::Ref<UIMgr>& ui, UIName name) {
    engine::Ref<UIBase> panel = ui ? ui->GetPanel(name) : engine::Ref<UIBase>();
    return panel && panel->Owner().ActiveInHierarchy() ? panel : engine::Ref<UIBase>();
}

}  // namespace

// The match is exact and case-sensitive: "Hunter" gives no side.
std::optional<Lineup> Autoplay::ParseSide(std::string_view text) {
    if (text == "escaper") return Lineup::Escaper;
    if (text == "hunter") return Lineup::Hunter;
    return std::nullopt;
}

std::string_view Autoplay::SideName(Lineup side) { return side == Lineup::Hunter ? "hunter" : "escaper"; }

// The old flag is saved in the initializer list, before the body overwrites it.
Autoplay::Autoplay(Options options) : options_(options), wasAiPlaysPlayer_(BuildCtrler::aiPlaysPlayer) {
    BuildCtrler::aiPlaysPlayer = true;
}

Autoplay::~Autoplay() {
    trace_.Detach();
    BuildCtrler::aiPlaysPlayer = wasAiPlaysPlayer_;
}

bool Autoplay::AfterFrame() {
    if (done_) return true;
    const double now = engine::Time::Now();
    // The negative value marks a clock not yet started. The road's time counts from the first
    // call, not from construction.
    if (startedAt_ < 0) startedAt_ = now;
    const engine::Ref<UIMgr> ui = Ui();

    switch (leg_) {
        case Leg::Home: {
            engine::Ref<UIBase> page = ui ? ui->curPage() : engine::Ref<UIBase>();
            // The leg moves on only after a successful tap; until then the same tap is tried again
            // at every call.
            if (page && page->uiName() == "HomePage" && Tap(page->GetTransform(), kRoleChoiceBtn))
                leg_ = Leg::RoleSelect;
            break;
        }
        case Leg::RoleSelect:
            if (engine::Ref<UIBase> panel = Shown(ui, UIName::RoleSelectPanel)) {
                engine::Ref<engine::Transform> cards =
                    panel->GetTransform().Find(options_.side == Lineup::Hunter ? kHunterCards : kEscaperCards);
                // The cards may not be filled in yet, hence the child count. The empty path makes
                // Tap use the card object itself.
                if (cards && cards->ChildCount() > 0 && Tap(*cards->Child(0), "")) leg_ = Leg::TryPlay;
            }
            break;
        case Leg::TryPlay:
            if (engine::Ref<UIBase> panel = Shown(ui, UIName::SkinTryPlayPanel)) {
                // The match is set up frames after the tap, at the end of the road the tap starts.
                if (Tap(panel->GetTransform(), kPlayBtn)) {
                    trace_.AttachToNextMatch();
                    leg_ = Leg::Match;
                }
            }
            break;
        case Leg::Match:
            // Attaching happens in the trace's own callback, so this leg only polls. Once it has
            // happened, the same call goes on below and takes the first step.
            if (trace_.Attached()) leg_ = Leg::Running;
            break;
        case Leg::Running: break;
    }

    if (leg_ != Leg::Running) {
        if (now - startedAt_ >= options_.roadSeconds) {
            static constexpr std::string_view kWaits[] = {"the home page", "the role choice panel",
                                                          "the try-play panel", "the match's set-up", ""};
            // The texts follow the order of Leg: Match is 3 and gives "the match's set-up". The
            // empty last one only fills the place of Running, which does not get here.
            GiveUp(kWaits[static_cast<int>(leg_)]);
        }
        return done_;
    }
    // The first match ever waits on the stage video guide until it closes.
    if (!trace_.Started())
        if (engine::Ref<UIBase> guide = Shown(ui, UIName::StageVideoGuidePanel))
            Tap(guide->GetTransform(), kGuideSkipBtn);
    trace_.Step();
    // The small tolerance absorbs rounding in the time difference: with a cap of 900, a reading a
    // hair below 900 counts as reached instead of costing another frame. Seconds() is 0 before
    // Start, so time spent on the guide does not use up the cap.
    if (trace_.Ended() || trace_.Seconds() >= options_.capSeconds - 1e-9) done_ = true;
    return done_;
}

std::string Autoplay::Line() const {
    // "cap" stands for every record without an End, including that of a driver that gave up on the
    // road.
    return fmt::format("match: seed={} side={} ended={} seconds={:.2f} keys={} exited={} dead={} digest={}",
                       options_.seed, SideName(options_.side), trace_.Ended() ? "yes" : "cap", trace_.Seconds(),
                       trace_.Keys(), trace_.Exited(), trace_.Dead(), trace_.DigestHex());
}

bool Autoplay::Tap(engine::Transform& screen, std::string_view path) {
    engine::Ref<engine::Transform> at = path.empty() ? engine::Ref<engine::Transform>(screen) : screen.Find(path);
    engine::Ref<UIButton> button = at ? at->Owner().GetComponent<UIButton>() : engine::Ref<UIButton>();
    // A button is found only on an existing object, so testing it covers a missing path too. A
    // hidden button counts as absent, and the caller tries again later.
    if (!button || !at->Owner().ActiveInHierarchy()) return false;
    button->EnumTouch();
    return true;
}

// Sets done_ as well, so a caller tells giving up from a finished match by the failure text, not
// by Done().
void Autoplay::GiveUp(std::string_view waitingFor) {
    failure_ = fmt::format("no match after {:.0f} s of game time: waited for {}", options_.roadSeconds, waitingFor);
    engine::Log::Error("[Autoplay] {}", failure_);
    done_ = true;
}

}  // namespace Orvane::PlayStage
