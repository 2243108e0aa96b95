#include "game/screens/cards/CardViews.h"

#include "tests/game/screens/support/HomeScreensFixture.h"
#include "game/screens/cells/SkinItem.h"
#include "game/shell/config/JsonManager.h"
#include "game/shell/config/SkinItemData.h"
#include "game/shell/model/ItemCardMgr.h"
#include "game/shell/model/ModelItemCard.h"
#include "engine/ui/Sprite.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvane::testing {
namespace {

class CardViewsTest : public HomeScreensFixture {
protected:
    CardViewsTest() { LoadShippedConfig(); }
};

// Every shipped card and skin has a quality whose own frame the views draw: a card's quality q shows
// "daojukuang-q" (not the fallback frame of an unknown quality), a skin's quality a frame that is shipped.
TEST_F(CardViewsTest, EveryShippedCardAndSkinQualityHasItsOwnFrame) {
    ASSERT_FALSE(ItemCard::Mgr::myModels().empty());
    for (const auto& [type, model] : ItemCard::Mgr::myModels()) {
        SCOPED_TRACE(model->config->id);
        const std::int32_t quality = model->config->quality;
        EXPECT_EQ(UI::CardViews::QualityPath(*model), "Sprite/ItemQuality/daojukuang-" + std::to_string(quality));
        EXPECT_TRUE(engine::Sprite::Load(UI::CardViews::QualityPath(*model)));
    }
    const auto& skins = JsonManager::GetInstance().SkinDataDict;
    ASSERT_FALSE(skins.empty());
    for (const auto& [key, skin] : skins) {
        SCOPED_TRACE(key);
        const std::string path = UI::SkinItem::QualityPath(skin->skinQuality);
        ASSERT_FALSE(path.empty()) << "quality " << skin->skinQuality << " has no frame";
        EXPECT_TRUE(engine::Sprite::Load(path));
    }
}

}  // namespace
}  // namespace Orvane::testing
