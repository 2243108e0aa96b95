#include "game/screens/pages/HomePage.h"

#include "game/shell/common/UIName.h"
#include "framework/app/ui/UIMgr.h"
#include "framework/core/storage/LocalStorage.h"
#include "framework/core/storage/LocalStorageList.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace Orvane::UI {

namespace {

// The next-day reward has been claimed (written by the next-day panel).
constexpr const char* kGetSkin = "GetSkin";
// A developer's scratch list for the keys below.
constexpr const char* kDevList = "HVALUE";

}  // namespace

void HomePage::OnInit() {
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
}

void HomePage::OnShow(const UISwitchEvent&) {
    if (NextDayBtn && LocalStorageBool(kGetSkin).Value()) NextDayBtn->Owner().SetActive(false);
}

void HomePage::NextDayBtnActive(std::int32_t number) {
    if (number == 2 && NextDayBtn) NextDayBtn->Owner().SetActive(false);
}

void HomePage::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Space)) {
        engine::Log::Error(" home page ");
        LocalStorageListInt(kDevList).Add(100);
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::G)) {
        LocalStorageListInt list(kDevList);
        if (list.Count() > 0) engine::Log::Error(fmt::format(" >>> {}", list[0]));
    }
}

}  // namespace Orvane::UI
