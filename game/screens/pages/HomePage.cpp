/*
 * Turns the home page's buttons into requests to the UI manager and decides when the next-day
 * button disappears. OnInit wires the clicks once, and the panels open only when a click arrives.
 * The code here only ever hides the next-day button: on showing, from the saved flag, or on a call
 * with state 2.
 */
#include "game/screens/pages/HomePage.h"

#include "game/screens/home/UIFunctionRealization.h"
#include "game/shell/common/UIName.h"
#include "game/shell/data/UISaveData.h"
#include "framework/app/ui/UIMgr.h"
#include "framework/core/storage/LocalStorageList.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/reflect/Enum.h"

namespace Orvane::UI {

namespace {

#ifdef ORVANE_DEVELOPMENT
// A developer's scratch list for the keys below.
constexpr const char* kDevList = "HVALUE";
#endif

}  // namespace

void HomePage::OnInit() {
    // A button left unset in the template is skipped, and the manager is checked at the click, not
    // at binding.
    const auto bind = [this](const engine::Ref<UIButton>& button, UIName panel) {
        if (!button) return;
        button->AddClick(UIButton::Callback(*this, [this, panel] {
            if (mgr) mgr->ShowPanel(panel);
        }));
    };
    bind(selectCharacterBtn, UIName::RoleSelectPanel);
    bind(startGameBtn, UIName::SkinTryPlayPanel);
    bind(roleBtn, UIName::RoleSelectPanel);
    bind(dressBtn, UIName::RoleDressPage);
    bind(cardSetBtn, UIName::ItemCardPanel);
    bind(cardDrawBtn, UIName::DrawCardPanel);
    bind(cdBoxBtn, UIName::CDBoxPanel);
    bind(NextDayBtn, UIName::NextDayPanel);
    // Records the first day on the first home visit; the button follows "GetSkin" when the page shows.
    UIFunctionRealization::NextDayGetData();
}

// Read again at every showing, so a flag saved since the last one takes effect here.
void HomePage::OnShow(const UISwitchEvent&) {
    if (NextDayBtn && UIFunctionRealization::GetBoolData(engine::EnumName(UISaveData::GetSkin)))
        NextDayBtn->Owner().SetActive(false);
}

// Other numbers leave the button as it is.
void HomePage::NextDayBtnActive(std::int32_t number) {
    if (number == 2 && NextDayBtn) NextDayBtn->Owner().SetActive(false);
}

#ifdef ORVANE_DEVELOPMENT
void HomePage::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Space)) {
        engine::Log::Error(" home page ");
        LocalStorageListInt(kDevList).Add(100);
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::G)) {
        LocalStorageListInt list(kDevList);
        // The count check keeps an empty list from being read at index 0.
        if (list.Count() > 0) engine::Log::Error(fmt::format(" >>> {}", list[0]));
    }
}

#endif

}  // namespace Orvane::UI
