#pragma once

#include "game/screens/home/AllJson.h"
#include "game/screens/home/UISaveDifferentiateType.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/math/Vector2.h"
#include "engine/ui/Image.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Data::ItemCard {
class Base;
}
namespace Orvane::UI {
class BottomItemCard;
}

namespace Orvane {

// The shared helper of the home screens: their saved state, the player's camp, role and skin, card levels and
// fragments, the next-day state, the home configuration, panel slides, models and card cells in the UI.
// - Static only; its state is the fields below and the values in the preference store.
// - Frame-loop thread only.
class UIFunctionRealization {
public:
    using Action = std::function<void()>;

    // --- state (start false or empty; changed only by the writers named) ---
    // The home configuration of the last ReadJsonInit; null before the first.
    static inline std::shared_ptr<const AllJson> allJson;
    // A trial skin lent for a rewarded video waits for the next match.
    static inline bool isSkinSetDefaultBlock = false;
    // Set when an upward closing slide starts, cleared when an animated panel has slid out. Read by nothing.
    static inline bool isPanelCloseAnimatorBlock = false;

    // ==== saved values ====
    // Stored under the member's name + "_S".
    static void PlayerPrefsFunction(UISaveDifferentiateType m_UISaveDataName, const std::string& value);
    // The saved text; an absent key gives "" and is created holding "".
    static std::string GetPlayerPrefsFunction(UISaveDifferentiateType m_UISaveDataName);
    // Under dataName + "_B"; an absent key reads false and is created holding 0.
    static void SaveBoolData(std::string_view dataName, bool value);
    static bool GetBoolData(std::string_view dataName);
    // Under v_name + "_I"; an absent key reads 0 and is created holding 0.
    static void SaveIntData(std::string_view v_name, std::int32_t value);
    static std::int32_t GetIntData(std::string_view v_name);

    // ==== item cards (ids that the card registry holds; another id throws MissingKey) ====
    static std::int32_t GetSaveChange_Lv(std::string_view Id);
    static void SaveChange_Lv(std::string_view Id, std::int32_t data);
    static std::int32_t GetSaveChange_Patch(std::string_view Id);
    static void SaveChange_Patch(std::string_view Id, std::int32_t data);
    static void SaveChange_UseSkinId(std::string_view Id, const std::string& data);
    static std::string GetSaveChange_UseSkinId(std::string_view Id, const std::string& data);
    // The saved data of the card of kind number id.
    static std::shared_ptr<Data::ItemCard::Base> AcquireCardVariableData(std::int32_t id);

    // ==== camp, role and skin ====
    // Loads the saved "roleSkin" into the current camp, role and skin and returns the home model path of that
    // skin; a current camp "H" is kept. Nothing saved, or a saved text that is not a configured role and skin,
    // gives E|1001|default (stored; a damaged text is logged).
    static std::string SkinSetDefault();
    // The current camp := the saved camp, or "E" when nothing (or nothing valid) is saved. Saves nothing.
    static void InitialJudgeCamp();
    // The player's role (camp letter + role number, "E1001"); its listeners follow at once.
    static void Skin_SetRoleId(const std::string& nameId);
    static void Skin_SetSkinId(std::string_view value, const std::string& data);
    static void Skin_SetRoleUnlock(std::string_view value);
    static bool Skin_GetRoleUnlock(std::string_view value);
    static bool Skin_GetSkinUnlock(std::string_view role, std::string_view skin);
    static std::string Skin_GetRoleId();
    static std::string Skin_GetSkinId();
    // The skin that role (camp letter + role number) has chosen, when it is one of the role's configured skins;
    // else "default", with an error in the log. MissingKey for a role that is not registered.
    static std::string Skin_GetOwnSkinId(std::string_view role);

    // ==== next day ====
    // 0 on the first day (recorded on the first call) and on any day not later than it, else 1, or 2 once the
    // reward was claimed. Days are whole local calendar dates, so a later year counts as later.
    static std::int32_t NextDayGetData();
    static std::int32_t NextDay() { return 0; }

    // ==== text and paths ====
    static std::string resourcesPath() { return "Home/"; }
    // The first count parts of msg split at "|" (at "," when isJson). InvalidArgument when msg has fewer.
    static std::vector<std::string> StringSplitFunction(const std::string& msg, std::int32_t count, bool isJson);
    static std::string GetQualityPath(std::int32_t quality);

    // ==== home configuration ====
    // Reads "Home/Json/Config" into a new allJson and logs it. A missing or unreadable resource leaves an empty
    // configuration (every list empty) with an error in the log.
    static void ReadJsonInit();
    // The resource "Home/Json/<number of m_JsonData_Type>" as a list of AllJson; empty when it does not read.
    static std::vector<AllJson> ReadJsonFunction(JsonData_Type m_JsonData_Type);

    // ==== panel slides ====
    // Slides obj vertically by 100 units in 0.3 s: in from above (below when isDown), or out upwards (downwards).
    static void PanelOpenAnimator(const engine::Ref<engine::SceneObject>& obj, bool isOpen, Action Function,
                                  bool isDown);

    // ==== models in the UI ====
    // The model at path as a child of parent, turned half round and scaled by scale_. With isStart a child made
    // from the same path is switched on and reused; every other child is destroyed. None when path loads nothing.
    static engine::Ref<engine::SceneObject> ShowModelFunction(const engine::Ref<engine::SceneObject>& parent,
                                                              const std::string& path, std::int32_t scale_,
                                                              bool isStart);

    // ==== card cells ====
    // A clone of the image template at PATH under Parent (world position kept), centred, white, scale 1 (0.7
    // for the try-play panel). None when PATH loads no image template.
    static engine::Ref<engine::Image> PictureInstantiate(const std::string& PATH,
                                                         const engine::Ref<engine::SceneObject>& Parent,
                                                         bool SkinTryPlay);
    // A card cell of card name under Parent, its picture set; without bar and count for the try-play panel.
    static engine::Ref<engine::Image> ImageInstantiateFunction(std::int32_t name,
                                                               const engine::Ref<engine::SceneObject>& Parent,
                                                               bool SkinTryPlay);
    // A read-only loadout row: cell i shows card ids[i] in use (the registered card of that id, or none), the
    // cells after the cards are empty below Const::DefaultUnlockCount and locked from there. Returns the ids shown,
    // in order: the ids that go to the match (an id without a cell too, with a warning).
    static std::vector<std::int32_t> ShowLoadoutRow(const std::vector<engine::Ref<UI::BottomItemCard>>& cells,
                                                    const std::vector<std::int32_t>& ids);
    // Counts the cell's fragment bar from at_cardPatch up to terminus_cardPatch of cardPatch_max in 200 x time_
    // frames, then runs Function. at_cardPatch_value is not used.
    static void SliderRateOfProgressAnimatorPlay(const engine::Ref<engine::Image>& image, std::int32_t at_cardPatch,
                                                 std::int32_t terminus_cardPatch, std::int32_t cardPatch_max,
                                                 std::int32_t at_cardPatch_value, Action Function, float time_);
    // The full-bar pictures on the bar background's fill and arrow.
    static void ColourChangeAnimator(const engine::Ref<engine::Image>& image);
    // Starts the endless bobbing of the bar's level-up arrow.
    static void UpgradeLicenseAnimator(const engine::Ref<engine::Image>& sliderBJ);
    static void UpgradeLicenseAnimatorPlay(const engine::Ref<engine::Image>& arrows, engine::Vector2 POS, bool isUp,
                                           bool isPause);

private:
    friend struct AddNumberRun;
    // A pulse of the image: to 1.1 in 0.1 s and back.
    static void ScaleAnimator(const engine::Ref<engine::Image>& image);
};

}  // namespace Orvane
