#pragma once

#include "framework/app/ui/UIBase.h"
#include "framework/app/ui/UIButton.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Orvane::UI {

// The home page: the entry to every home screen, one button a panel.
class HomePage : public UIPageBase {
public:
    // Set in the template.
    engine::Ref<UIButton> selectCharacterBtn;
    engine::Ref<UIButton> startGameBtn;
    engine::Ref<RedPointBtn> roleBtn;
    engine::Ref<RedPointBtn> dressBtn;
    engine::Ref<RedPointBtn> cardSetBtn;
    engine::Ref<RedPointBtn> cardDrawBtn;
    engine::Ref<RedPointBtn> cdBoxBtn;
    engine::Ref<RedPointBtn> NextDayBtn;

    // Hides the next-day button for state 2 (the reward was claimed).
    void NextDayBtnActive(std::int32_t number);

    BOOST_DESCRIBE_CLASS(HomePage, (UIPageBase),
                         (selectCharacterBtn, startGameBtn, roleBtn, dressBtn, cardSetBtn, cardDrawBtn, cdBoxBtn,
                          NextDayBtn),
                         (), ())

protected:
    void OnInit() override;
    void OnShow(const UISwitchEvent& e) override;
#ifdef ORVANE_DEVELOPMENT
    // Developer keys: Space appends 100 to the saved list "HVALUE", G logs its first element.
    void Update() override;
#endif
};

ENGINE_TYPE_NAME(HomePage, "Orvane.UI.HomePage")

}  // namespace Orvane::UI
