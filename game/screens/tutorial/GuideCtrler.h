#pragma once

#include "game/shell/startup/IGuideCtrler.h"
#include "framework/app/ui/UIMgr.h"
#include "framework/app/ui/UISwitchEvent.h"
#include "framework/app/widgets/GuideHelper.h"
#include "framework/core/storage/ObservableLS.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orvane {

namespace UI {
class GuidePanel;
class CDBoxPanel;
class ItemCardPanel;
class DrawCardPanel;
class StageEndPanel;
}  // namespace UI

// The tutorial: leads a new player once through the home screens (a first match, a treasure box, a card into the
// loadout, a card pack, the hunter side). It never opens a screen: it waits for the screens the player opens and
// points a hand at the one button to tap next, over a mask through which only that button can be reached. The
// progress is one saved integer, "GuideCtrler.step", the first step of the current flow.
// - Made once by the game manager's controller step; listens to the UI manager's shows and hides from then until
//   Dispose. Started in flow End it does nothing for the whole run and never builds its overlay.
// - Main thread only; every pointer is shown at the end of the frame that asked for it.
class GuideCtrler final : public IGuideCtrler {
public:
    // The flows: step / 10.
    enum class Flow : std::int32_t { Begin = 0, CdBox = 1, CardSet = 2, CardDraw = 3, SelectCharacter = 4, End = 5 };
    BOOST_DESCRIBE_NESTED_ENUM(Flow, Begin, CdBox, CardSet, CardDraw, SelectCharacter, End)

    // What a pointer does with the tap on its target (flags).
    enum class OnClick : std::int32_t { None = 1, HideGuide = 2, QuiteOrgBtn = 4, OneClickMask = 8 };
    BOOST_DESCRIBE_NESTED_ENUM(OnClick, None, HideGuide, QuiteOrgBtn, OneClickMask)

    using Action = std::function<void()>;

    // One pointer of a chain.
    struct PointAtInfo {
        engine::Ref<engine::Component> target;
        Action onClick;  // may be empty
        std::int32_t option = static_cast<std::int32_t>(OnClick::None);
        std::string info;
        float delayShow = 0;  // seconds; 0 or less: at once
    };

    static constexpr const char* kStepKey = "GuideCtrler.step";
    // The only steps ever stored: the start, then the first step of each later flow.
    static constexpr std::int32_t kSteps[] = {1, 11, 21, 31, 41, 51};
    // The item card of the card-set flow.
    static constexpr std::int32_t itemId = 1004;
    static constexpr std::int32_t kGuideAwardCount = 80;
    static constexpr int kRaiseOrder = 200;
    static constexpr int kMaskOrder = 100;
    static constexpr int kFingerOrder = 500;

    explicit GuideCtrler(engine::Ref<UIMgr> ui);
    ~GuideCtrler() override;
    GuideCtrler(const GuideCtrler&) = delete;
    GuideCtrler& operator=(const GuideCtrler&) = delete;

    const IObservable<std::int32_t>* step() const override { return step_.get(); }
    bool IsInFlow(Flow flow) const;
    Flow CurFlow() const;
    // Stores the first step of the flow after flow.
    void NextFlow(Flow flow);

    // Takes away every raised target and switches the overlay off (the UI manager is not told).
    void HideGuide();
    void Dispose() override;

    // --- pointers, all shown at the end of the current frame ---
    // Raises target and points at it; its taps stay as they are.
    void PointAt(engine::Ref<engine::Component> target, std::string info);
    void PointAt(engine::Ref<engine::Component> target, std::string info, std::int32_t option, Action onClick);
    void PointAt(const PointAtInfo& info);
    // A chain: each tap on a link's target shows the next link.
    void PointAt(std::vector<PointAtInfo> infos);

    // The card the card-set flow puts into the loadout on a side: itemId when the side may use it, else the first
    // card in id order that the side may use and a new player does not own yet; 0 when there is none.
    static std::int32_t GuideItemId(bool isEscaper);

private:
    void Listen(bool isOn);
    void OnUIShow(const UISwitchEvent& e);
    void OnUIHide(const UISwitchEvent& e);
    // The screen's handler; true when it acted (the overlay then goes at once).
    bool Handle(const std::string& name, const engine::Ref<UIBase>& showUi, bool isShow);
    void HomePoint();
    void HomeReturn();
    void OnStageEnd(const engine::Ref<UI::StageEndPanel>& panel);
    void OnCdBox(const engine::Ref<UI::CDBoxPanel>& panel);
    void OnCardSet(const engine::Ref<UI::ItemCardPanel>& panel);
    void OnCardDraw(const engine::Ref<UI::DrawCardPanel>& panel);
    void OnSelectCharacter(const engine::Ref<UIBase>& panel);
    // Once the award view has closed: a one-click pointer at target (nothing when the panel went first).
    void PointWhenAwardCloses(engine::Ref<UIBase> panel, engine::Ref<engine::SceneObject> awardView,
                              engine::Ref<engine::Component> target, std::string info);
    void Show(PointAtInfo info, bool hookTap);
    void Point(const PointAtInfo& info, bool hookTap);
    void HookTap(const PointAtInfo& info);
    void SetStep(std::int32_t value);
    // The overlay, built on first use.
    engine::Ref<UI::GuidePanel> Panel();
    void ClearTimers();
    // action, run only while this controller lives: buttons and the overlay may keep it longer.
    Action Guarded(Action action) const;

    engine::Ref<UIMgr> ui_;
    std::unique_ptr<ObservableLSInt> step_;
    std::unique_ptr<GuideHelper> helper;
    engine::Ref<UI::GuidePanel> _panel;
    UIMgr::Handler onShow_;
    UIMgr::Handler onHide_;
    bool listening_ = false;
    std::shared_ptr<char> life_ = std::make_shared<char>();
    std::vector<int> timers_;  // end-of-frame pointers, delayed links and award checks still pending
};

}  // namespace Orvane
