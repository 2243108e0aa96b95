#pragma once

#include "game/screens/cells/RoleItem.h"
#include "game/screens/cells/SkinItem.h"
#include "game/screens/panels/AnimePanel.h"
#include "game/shell/config/RoleData.h"
#include "game/shell/config/SkinItemData.h"
#include "framework/app/input/IInputListener.h"
#include "framework/app/input/InputBase.h"
#include "framework/app/ui/UIButton.h"
#include "framework/core/pool/ComponentPoolR.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/math/Vector2.h"
#include "engine/reflect/TypeName.h"
#include "engine/ui/RectTransform.h"

#include <boost/describe/class.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Orvane::UI {

// The dressing page: every role and its skins, a preview of the selected skin turned by dragging, the use of an
// owned skin and the trial of another by a rewarded video. The choice waits while the page is open and is applied
// when it closes: to the saved role and skin, the home-screen state and the home scene's role model. A trial skin
// is worn in the next match only.
// - The remembered skin id (atPresent_skin) outlives the page's closing, until ResetRoleDressPage.
class RoleDressPage : public AnimePanel, public InputModule::IInputListener {
public:
    // Set in the template.
    engine::Ref<engine::SceneObject> m_RawImage;  // the preview area: holds the model and turns
    engine::Ref<engine::RectTransform> PanelAniPos;
    engine::Ref<UIButton> TryBtn;
    engine::Ref<UIButton> FightBtn;
    engine::Ref<InputModule::InputBase> DragInput;
    engine::Ref<SkinItem> skinItemPfb;
    engine::Ref<RoleItem> roleItemPfb;

    // --- state, readable for the screens that follow ---
    engine::Ref<engine::SceneObject> ModelParent;  // the home scene's "RoleRoot/MeshRoot", found at every opening
    engine::Ref<engine::SceneObject> CurrentModel;
    std::shared_ptr<const RoleData> m_CurRoleData;
    std::shared_ptr<const SkinItemData> m_SkinData;
    std::string recordDataPath;
    std::string atPresent_path;
    std::string atPresent_camp;
    std::string atPresent_role;
    std::string atPresent_skin;
    bool isVideoSkinQualityBlock = false;

    const std::vector<engine::Ref<RoleItem>>& RoleList() const { return m_RoleList; }
    const std::vector<engine::Ref<SkinItem>>& SkinList() const { return m_SkinList; }

    void ClickRoleItem(const std::shared_ptr<const RoleData>& data);
    void ClickSkinItem(const std::shared_ptr<const SkinItemData>& data, bool isUnlcok);
    // Forgets the remembered skin id.
    void ResetRoleDressPage() { atPresent_skin.clear(); }
    // Slides the page out, then hides it and applies the choice.
    void HideSelf() override;

    void OnInputDown(engine::Vector2) override {}
    void OnInputUp(engine::Vector2) override {}
    void OnInputMove(engine::Vector2 delta) override;

    BOOST_DESCRIBE_CLASS(RoleDressPage, (AnimePanel),
                         (m_RawImage, PanelAniPos, TryBtn, FightBtn, DragInput, skinItemPfb, roleItemPfb), (), ())

protected:
    void OnInit() override;
    void OnShow(const UISwitchEvent& e) override;
    void OnHide(const UISwitchEvent& e) override;
    void OnDelete() override {}

private:
    void BuildRoleList();
    // Lists the skins of role; none: of the current role.
    void BuildSkinList(const std::shared_ptr<const RoleData>& role);
    void ShowPreview(const std::string& path);
    void ShowButtons(bool tryBtn, bool fightBtn);
    // The selected skin becomes the pending choice.
    void Choose(const SkinItemData& skin);
    void OnFight();
    void OnTry();
    void ExitEstimate();
    void Drag(bool on);
    // Replaces the home scene's role model by the template at path.
    void PlaceHomeModel(const std::string& path);

    std::unique_ptr<ComponentPoolR<SkinItem>> m_SkinPool;
    std::vector<engine::Ref<SkinItem>> m_SkinList;
    std::unique_ptr<ComponentPoolR<RoleItem>> m_RolePool;
    std::vector<engine::Ref<RoleItem>> m_RoleList;
    engine::Vector2 recorPanelAniPos;
    bool dragging_ = false;
};

ENGINE_TYPE_NAME(RoleDressPage, "Orvane.UI.RoleDressPage")

}  // namespace Orvane::UI
