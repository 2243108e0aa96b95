#include "framework/app/ui/RegisterAppUiTypes.h"

#include "framework/app/ui/ChoosePanel.h"
#include "framework/app/ui/FadePanel.h"
#include "framework/app/ui/NotifyPanel.h"
#include "framework/app/ui/ToasePanel.h"
#include "framework/app/ui/UIButton.h"
#include "framework/app/ui/UIMgr.h"
#include "framework/app/ui/WaitPanel.h"

#include "engine/core/BehaviourTypes.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/ui/RegisterUiTypes.h"

namespace {

template <class T>
void AddBehaviour(engine::ClassRegistry& registry) {
    registry.Add<T>();
    engine::RegisterBehaviour<T>();
}

}  // namespace

void RegisterAppUiTypes(engine::ClassRegistry& registry) {
    engine::RegisterUiTypes(registry);
    AddBehaviour<UIMgr>(registry);
    AddBehaviour<UIButton>(registry);
    AddBehaviour<RedPointBtn>(registry);
    AddBehaviour<UIBase>(registry);
    AddBehaviour<UIPageBase>(registry);
    AddBehaviour<UIPanelBase>(registry);
    AddBehaviour<ToasePanel>(registry);
    AddBehaviour<NotifyPanel>(registry);
    AddBehaviour<ChoosePanel>(registry);
    AddBehaviour<WaitPanel>(registry);
    AddBehaviour<FadePanel>(registry);
}
