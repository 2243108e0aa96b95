/*
 * Runs three card packs, each with a number of chances a day. OnShow judges each pack's rule into
 * usable_, then takes the saved chances if they carry today's date or refills them from the rules.
 * A tap uses up one chance, saves, and leads to Draw, directly for a free draw or after a rewarded
 * video. Draw picks different cards and splits one fragment total among them, and LeaveAward
 * returns to the packs. Draw reads the rule's lists and ranges without testing them again, relying
 * on the check made in OnShow.
 */
#include "game/screens/panels/DrawCardPanel.h"

#include "game/screens/cards/CardAward.h"
#include "game/screens/cards/CardViews.h"
#include "game/screens/home/UIFunctionRealization.h"
#include "game/shell/ads/AdCtrler.h"
#include "game/shell/data/UINumericalValueControl.h"
#include "game/shell/model/ItemCardMgr.h"
#include "game/shell/model/ModelItemCard.h"
#include "game/shell/startup/GameMgr.h"
#include "framework/app/ui/UIMgr.h"
#include "engine/base/Log.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <charconv>
#include <optional>
#include <string_view>

namespace Orvane::UI {

namespace {

// In pack order, since OnPackTap picks the tag by pack number.
constexpr std::array<const char*, DrawCardPanel::kPacks> kVideoTags{"SilverBlue", "DeadPurple", "TwinkleGolden"};
constexpr std::int32_t kModelScale = 360;

// Uses the local wall clock cut down to whole days, so the chances change at local midnight.
std::chrono::year_month_day LocalToday() {
    const auto wall = engine::Clock::Current()->LocalNow().Wall();
    return std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(wall)};
}

// The whole text must be one number that fits 32 bits: "12" and "-5" read, while "12a", " 12" and
// an empty text give none.
std::optional<std::int32_t> ParseInt(std::string_view text) {
    std::int32_t n = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return n;
}

// "least,excluded greatest" of a percent range; none when it does not read so or least is not below greatest.
std::optional<std::pair<std::int32_t, std::int32_t>> ParseRange(const std::string& range) {
    // "10,31" allows 10 to 30 percent. "20,20" is refused as an empty range, and "10,20,30"
    // because "20,30" is not a number.
    const std::size_t comma = range.find(',');
    if (comma == std::string::npos) return std::nullopt;
    const auto min = ParseInt(std::string_view(range).substr(0, comma));
    const auto max = ParseInt(std::string_view(range).substr(comma + 1));
    if (!min || !max || *min >= *max) return std::nullopt;
    return std::pair{*min, *max};
}

// Empty fields are kept so that later ones stay at their index: "a||b" gives three parts, and a
// text without the separator gives one.
std::vector<std::string> Split(const std::string& text, char at) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t found; (found = text.find(at, from)) != std::string::npos; from = found + 1)
        parts.push_back(text.substr(from, found - from));
    parts.push_back(text.substr(from));
    return parts;
}

}  // namespace

std::string DrawCardPanel::RuleProblem(const CardBagAward& rule) {
    if (rule.cardKindAmount.empty()) return "no cardKindAmount";
    if (rule.cardDebrisAmount.empty()) return "no cardDebrisAmount";
    // Only the first element of each amount list is used, here and in Draw, so the emptiness tests
    // above must come first.
    const std::int32_t n = rule.cardKindAmount.front();
    if (n < 1 || n > kMaxCards) return fmt::format("{} cards a draw (1 to {} are possible)", n, kMaxCards);
    if (rule.RandomDropDebris.size() < static_cast<std::size_t>(n))
        return fmt::format("{} percent ranges for {} cards", rule.RandomDropDebris.size(), n);
    if (rule.cardDebrisAmount.front() < 0)
        return fmt::format("{} fragments a draw (none below 0 are possible)", rule.cardDebrisAmount.front());
    // The last card takes what the others leave of the total: the others' shares must never add up to more. Summed
    // in 64 bits: six shares near the 32-bit limit must not wrap round to a small sum.
    std::int64_t most = 0;
    for (std::size_t i = 0; i + 1 < static_cast<std::size_t>(n); ++i) {
        const auto range = ParseRange(rule.RandomDropDebris[i]);
        if (!range) return fmt::format("percent range [{}] is not \"least,greater\"", rule.RandomDropDebris[i]);
        if (range->first < 0) return fmt::format("percent range [{}] starts below 0", rule.RandomDropDebris[i]);
        // The greater end is excluded, so the most a range can give is one less. For three cards,
        // "10,31" and "20,41" reach 30 + 40 = 70 and pass; "40,61" twice reaches 120 and is
        // refused. The last card's own range is not parsed, as that card takes the remainder.
        most += range->second - 1;
    }
    if (most > 100) return fmt::format("the percent ranges can give {}% of the total before the last card", most);
    return {};
}

void DrawCardPanel::OnInit() {
    for (std::int32_t p = 0; p < kPacks; ++p)
        if (engine::Ref<UIButton> b = Button(p)) b->AddClick(UIButton::Callback(*this, [this, p] { OnPackTap(p); }));
    if (doubleVideoBtn) doubleVideoBtn->AddClick(UIButton::Callback::Bind<&DrawCardPanel::LeaveAward>(*this));
    // The panel keeps its own copy of the rules, and Rule returns pointers into it, so Var must
    // not change while such a pointer is in use.
    if (UIFunctionRealization::allJson) Var = UIFunctionRealization::allJson->cardBagAward;
}

engine::Ref<UIButton> DrawCardPanel::Button(std::int32_t pack) const {
    switch (pack) {
        case 0: return SilverBlueCardBag;
        case 1: return DeadPurpleCardBag;
        case 2: return TwinkleGoldenCardBag;
        default: return {};
    }
}

const CardBagAward* DrawCardPanel::Rule(std::int32_t pack) const {
    // Pack 1 at danGrading 3 looks for the key "1|3".
    const std::string key = fmt::format("{}|{}", pack, UINumericalValueControl::danGrading);
    const CardBagAward* rule = AllJson::Find(Var, key);
    if (rule) engine::Log::Info(fmt::format("card pack rule {}: entry {}", key, rule - Var.data()));
    return rule;
}

const CardBagAward* DrawCardPanel::UsableRule(std::int32_t pack) const {
    // The pack number is not checked here; callers must pass 0 to 2.
    return usable_[static_cast<std::size_t>(pack)] ? Rule(pack) : nullptr;
}

void DrawCardPanel::OnShow(const UISwitchEvent& e) {
    // A VO replaces the hide callback and other data clears it, but a show without data keeps the
    // one from before.
    if (e.data.Has<VO>())
        onEnd_ = e.data.As<VO>().onEnd;
    else if (!e.data.IsNone())
        onEnd_ = {};
    const std::string cards = CardAward::ThresholdProblem();
    for (std::int32_t p = 0; p < kPacks; ++p) {
        const CardBagAward* rule = Rule(p);
        // A fault in the shared card thresholds switches off all packs that have a rule, before
        // their own rules are looked at.
        const std::string problem = !rule            ? std::string("no card pack rules")
                                    : !cards.empty() ? cards
                                                     : RuleProblem(*rule);
        usable_[static_cast<std::size_t>(p)] = problem.empty();
        if (!problem.empty()) engine::Log::Error(fmt::format("card pack {} is off: {}", p, problem));
    }
    // Must follow the loop above, because it ends in UpdateButtons, which reads usable_.
    RestoreChances();
    if (GetAwardInterface) GetAwardInterface->SetActive(false);
    ShowModels();
    if (panelAni) UIFunctionRealization::PanelOpenAnimator(panelAni, true, {}, false);
}

void DrawCardPanel::OnHide(const UISwitchEvent&) {
    if (onEnd_) onEnd_();
    // Runs before the save so that chances left over from yesterday are not written back after
    // midnight.
    CheckDay();
    SaveChances();
}

void DrawCardPanel::RestoreChances() {
    using namespace std::chrono;
    // Set first, because both the comparison below and SaveChances use it.
    day_ = LocalToday();
    const std::string saved =
        UIFunctionRealization::GetPlayerPrefsFunction(UISaveDifferentiateType::cardBagFrequencyLimit);
    bool restored = false;
    if (!saved.empty()) {
        // month|day|pack 0|pack 1|pack 2, and the year as a sixth field that older readers ignore.
        const std::vector<std::string> parts = Split(saved, '|');
        std::array<std::optional<std::int32_t>, 6> n{};
        for (std::size_t i = 0; i < n.size() && i < parts.size(); ++i) n[i] = ParseInt(parts[i]);
        // Five fields without a year are still accepted, but a sixth that is there must read. The
        // optionals may be dereferenced below only because this test comes first.
        const bool whole = parts.size() >= 5 && n[0] && n[1] && n[2] && n[3] && n[4] && (parts.size() < 6 || n[5]);
        const bool sameYear = whole && (parts.size() < 6 || *n[5] == int(day_.year()));
        if (sameYear && *n[0] == int(unsigned(day_.month())) && *n[1] == int(unsigned(day_.day()))) {
            // Fields 2 to 4 hold packs 0 to 2; a negative saved number counts as no chances.
            for (std::size_t p = 0; p < kPacks; ++p) chances_[p] = std::max(0, *n[p + 2]);
            restored = true;
        } else if (!whole) {
            // Only an unreadable record is an error. One that reads but belongs to another day is
            // renewed silently.
            engine::Log::Error(fmt::format("card packs: saved chances [{}] do not read; today's are given", saved));
        }
    }
    if (!restored) {
        for (std::int32_t p = 0; p < kPacks; ++p) {
            const CardBagAward* rule = Rule(p);
            // The limit is stored for a pack with an unfit rule too; its button stays off through
            // usable_.
            chances_[static_cast<std::size_t>(p)] = rule ? std::max(0, rule->buyUpperLimit) : 0;
        }
        SaveChances();
    }
    UpdateButtons();
    UpdateTexts();
}

// RestoreChances moves day_ on to today, so further calls on the same day return at once.
void DrawCardPanel::CheckDay() {
    if (LocalToday() == day_) return;
    engine::Log::Info("card packs: a new day, the chances are renewed");
    UIFunctionRealization::PlayerPrefsFunction(UISaveDifferentiateType::cardBagFrequencyLimit, "");
    RestoreChances();
}

void DrawCardPanel::SaveChances() const {
    // The field order must match RestoreChances. With 2, 3 and 1 chances left, the record has
    // |2|3|1| between the day and the year.
    UIFunctionRealization::PlayerPrefsFunction(
        UISaveDifferentiateType::cardBagFrequencyLimit,
        fmt::format("{}|{}|{}|{}|{}|{}", unsigned(day_.month()), unsigned(day_.day()), chances_[0], chances_[1],
                    chances_[2], int(day_.year())));
}

void DrawCardPanel::UpdateButtons() {
    for (std::int32_t p = 0; p < kPacks; ++p)
        if (engine::Ref<UIButton> b = Button(p))
            b->Interactable(chances_[static_cast<std::size_t>(p)] > 0 && usable_[static_cast<std::size_t>(p)]);
}

void DrawCardPanel::UpdateTexts() {
    if (Items_parent) {
        engine::Transform& items = Items_parent->GetTransform();
        for (std::size_t i = 0; i < items.ChildCount(); ++i) {
            // The children are taken in pack order; one beyond the third shows 0.
            const std::int32_t n = i < kPacks ? chances_[i] : 0;
            if (engine::Ref<engine::Text> t = CardViews::Part<engine::Text>(*items.Child(i), "explainText"))
                t->text = fmt::format("今日还剩{}次机会", n);
        }
    }
    const CardBagAward* rule = Rule(0);
    // The draws used today are the limit less what is left. With a limit of 5, 3 left means 2 used
    // and the next draw is still free; 2 left means 3 used and the video picture shows.
    const std::int32_t used = (rule ? rule->buyUpperLimit : 0) - chances_[0];
    if (videoImage) videoImage->SetActive(used > kFreeDraws - 1);
    if (freeImage) freeImage->SetActive(used <= kFreeDraws - 1);
}

void DrawCardPanel::ShowModels() {
    if (!Items_parent) return;
    engine::Transform& items = Items_parent->GetTransform();
    for (std::size_t i = 0; i < items.ChildCount(); ++i) {
        engine::Ref<engine::Transform> holder = items.Child(i)->Find("RawImage");
        if (!holder) continue;
        engine::Ref<engine::SceneObject> model = UIFunctionRealization::ShowModelFunction(
            engine::Ref<engine::SceneObject>(holder->Owner()),
            UIFunctionRealization::resourcesPath() + "Model/CardBag_" + std::to_string(i), kModelScale, true);
        if (model && mgr) mgr->SetLayerAllChild(*model);
    }
}

void DrawCardPanel::OnPackTap(std::int32_t pack) {
    if (pack < 0 || pack >= kPacks) return;
    // Comes before the chances are judged, so a tap after midnight counts against the new day.
    CheckDay();
    std::int32_t& left = chances_[static_cast<std::size_t>(pack)];
    if (left <= 0 || !UsableRule(pack)) return;
    // The chance is taken when the pack is tapped, also when its video then fails.
    --left;
    SaveChances();
    UpdateButtons();
    // Not null, since UsableRule has just found the same entry.
    const CardBagAward* rule = Rule(pack);
    // The chance is already taken off here. With a limit of 5 the third draw leaves 2, and 5 - 2 =
    // 3 is below 4, so it is free; the fourth leaves 1, and 4 is not below 4, so it needs a video.
    if (pack == 0 && rule->buyUpperLimit - left < kFreeDraws + 1) {
        Draw(0);
        return;
    }
    engine::Ref<GameMgr> game = FrameworkFacade<GameMgr>::Instance();
    if (!game || !game->ad) return;
    engine::Ref<DrawCardPanel> self(*this);
    game->ad->ShowRewardVideo(AdSlot::DrawCard, engine::Box(std::string(kVideoTags[static_cast<std::size_t>(pack)])),
                              [self, pack] {
                                  if (self) self->Draw(pack);
                              });
}

void DrawCardPanel::Draw(std::int32_t pack) {
    // Looked up afresh, since after a video this runs some time after the tap.
    const CardBagAward* rule = UsableRule(pack);
    if (!rule) return;
    if (Items_parent) {
        engine::Transform& items = Items_parent->GetTransform();
        for (std::size_t i = 0; i < items.ChildCount(); ++i) CardViews::ShowPart(*items.Child(i), "RawImage", false);
    }
    // Hidden until a card's callback below shows it, so the award view cannot be left by this
    // button before then.
    if (doubleVideoBtn) doubleVideoBtn->Owner().SetActive(false);
    if (Award_parent) {
        engine::Transform& cells = Award_parent->GetTransform();
        for (std::size_t i = cells.ChildCount(); i-- > 0;)
            engine::Destroy(engine::Ref<engine::SceneObject>(cells.Child(i)->Owner()));
    }
    const std::int32_t n = rule->cardKindAmount.front();
    const std::int32_t d = rule->cardDebrisAmount.front();
    engine::Log::Info(fmt::format("应发的碎片总数是_____________{}/{}", d, rule->RandomDropDebris.size()));

    std::vector<std::int32_t> ids;
    // A model whose id is not a number is left out of the draw.
    for (const auto& [type, model] : ItemCard::Mgr::myModels())
        if (auto id = ParseInt(model->config->id)) ids.push_back(*id);
    arrayCards_.clear();
    // Each chosen id is erased, so no card comes twice, and the loop ends early when there are
    // fewer ids than cards to draw.
    for (std::int32_t k = 0; k < n && !ids.empty(); ++k) {
        const auto at = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(ids.size())));
        arrayCards_.push_back(ids[at]);
        ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(at));
    }
    std::int32_t given = 0;
    engine::Ref<DrawCardPanel> self(*this);
    for (std::size_t i = 0; i < arrayCards_.size(); ++i) {
        std::int32_t f = 0;
        // The end of arrayCards_ is tested as well, so the remainder is still given when fewer
        // cards than the rule asks for could be chosen.
        if (i + 1 == rule->RandomDropDebris.size() || i + 1 == arrayCards_.size()) {
            // The last card takes what is left of the total.
            f = d - given;
        } else {
            const auto [min, max] = *ParseRange(rule->RandomDropDebris[i]);
            const int r = engine::Random::Range(min, max);
            // The fraction is cut off and ends up with the last card. With d at 50, draws of 25
            // and 33 percent give 12 and 16, and the last card gets 50 - 28 = 22.
            f = static_cast<std::int32_t>(static_cast<double>(r) / 100.0 * static_cast<double>(d));
        }
        given += f;
        engine::Log::Info(fmt::format("此时此刻的碎片数量是——{}", f));
        CardAward::Give(arrayCards_[i], f, Award_parent, [self] {
            if (self && self->doubleVideoBtn) self->doubleVideoBtn->Owner().SetActive(true);
        });
    }
    if (GetAwardInterface) GetAwardInterface->SetActive(true);
}

void DrawCardPanel::LeaveAward() {
    if (Items_parent) {
        engine::Transform& items = Items_parent->GetTransform();
        for (std::size_t i = 0; i < items.ChildCount(); ++i) CardViews::ShowPart(*items.Child(i), "RawImage", true);
    }
    ShowModels();
    if (GetAwardInterface) GetAwardInterface->SetActive(false);
    // A tap refreshes only the buttons, so the remaining counts and the free or video picture
    // catch up here.
    UpdateTexts();
}

}  // namespace Orvane::UI
