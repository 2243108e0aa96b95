/*
 * Enters the UI component classes in the given registry: the engine's UI types first, then the
 * manager, the buttons, the screen bases and the common panels.
 */
#include "framework/app/ui/RegisterAppUiTypes.h"

#include "framework/app/ui/ChoosePanel.h"
#include "framework/app/ui/FadePanel.h"
#include "framework/app/ui/NotifyPanel.h"
#include "framework/app/ui/ToasePanel.h"
#include "framework/app/ui/UIButton.h"
#include "framework/app/ui/UIMgr.h"
#include "framework/app/ui/WaitPanel.h"
#include "engine/reflect/AddBehaviour.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/ui/RegisterUiTypes.h"

void RegisterAppUiTypes(engine::ClassRegistry& registry) {
    engine::RegisterUiTypes(registry);
    engine::AddBehaviour<UIMgr>(registry);
    engine::AddBehaviour<UIButton>(registry);
    engine::AddBehaviour<RedPointBtn>(registry);
    engine::AddBehaviour<UIBase>(registry);
    engine::AddBehaviour<UIPageBase>(registry);
    engine::AddBehaviour<UIPanelBase>(registry);
    // UIMgr asks for these five by the texts of its CommonUIName values, so class name and enum
    // value have to stay the same.
    engine::AddBehaviour<ToasePanel>(registry);
    engine::AddBehaviour<NotifyPanel>(registry);
    engine::AddBehaviour<ChoosePanel>(registry);
    engine::AddBehaviour<WaitPanel>(registry);
    engine::AddBehaviour<FadePanel>(registry);
}
