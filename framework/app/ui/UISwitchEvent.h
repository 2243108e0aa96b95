#pragma once

#include "engine/core/Ref.h"
#include "engine/reflect/Box.h"

#include <functional>
#include <string>

class UIBase;

// The record of one show or hide of a screen: made by the caller, completed by the switch, handed to the screen's
// hooks and then to the listeners of UI_SHOW / UI_HIDE. One record may serve a hide and a show in turn
// (navigation), so listeners of either event see both sides.
struct UISwitchEvent {
    engine::Box data;            // the show data, none when absent
    engine::Ref<UIBase> showUi;  // filled by the switch
    engine::Ref<UIBase> hideUi;  // filled by the switch
    std::string showUiName;
    std::string hideUiName;
    std::function<void()> onAsyncCpl;  // run when the show is complete; empty for none
};

// Declared for screens; nothing implements it and the switches do not use it.
class IUISwitchScreen {
public:
    virtual ~IUISwitchScreen() = default;
    virtual void OnShow(const UISwitchEvent& e) = 0;
};
