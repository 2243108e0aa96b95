/*
 * Drives the HUD's card button with cards whose effect is only a counter, so a tap that reaches
 * its card can be told from one that is refused. The fixture resets the card manager, loads the
 * configuration, puts in a recording sprite loader and makes one role on a floor. A test then
 * makes cards for that role, binds a button to a card with Init, changes the card's cost, its
 * timer or the role's coins, and reads the button's widgets. The last test has the player's input
 * controller make the buttons instead.
 */
#include "game/stage/hud/ItemCardBtn.h"

#include "tests/game/stage/support/ControlsFixture.h"
#include "game/screens/RegisterGameTypes.h"
#include "game/stage/card/ItemCardBase.h"
#include "game/stage/role/input/UIInputCtrler.h"
#include "game/shell/config/CfgMgr.h"
#include "game/shell/config/ConfigItemCard.h"
#include "game/shell/data/DataItemCard.h"
#include "game/shell/model/ItemCardMgr.h"
#include "game/shell/model/ModelItemCard.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/res/Resources.h"
#include "engine/ui/Sprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Orvane::PlayStage::testing {
namespace {

// A card whose use always succeeds and is counted.
class CountedCard : public ItemCard::Base {
public:
    // Grows only when Execute runs, so a tap the card refuses beforehand leaves it as it was.
    int uses = 0;
    bool Execute(engine::Vector2) override {
        ++uses;
        return true;
    }
    std::string_view ClassName() const override { return "CountedCard"; }
};

class ItemCardBtnTest : public ControlsFixture {
protected:
    // The order counts: the configuration is loaded before Card looks up an id in it, the sprite
    // loader is in place before a button is bound, and the role exists before Card or Coins use
    // it.
    ItemCardBtnTest() {
        engine::Resources::Root(engine::Resources::DefaultRoot());
        Orvane::ItemCard::Mgr::Reset();
        CfgMgr().LoadAndInitSelf();
        // Every path asked for is recorded and answered with a blank sprite, so an icon is set
        // without an image being read. The lambda holds this, so it must not outlive the fixture.
        engine::Sprite::SetLoader([this](std::string_view path) -> std::shared_ptr<const engine::Sprite> {
            loaded.emplace_back(path);
            return std::make_shared<engine::Sprite>();
        });
        Floor();
        role = MakeRole().role;
    }
    // Takes the loader out while the list it writes to is still alive, then empties the card
    // manager for the next test.
    ~ItemCardBtnTest() override {
        engine::Sprite::SetLoader({});
        Orvane::ItemCard::Mgr::Reset();
    }

    // Makes a card ready for use, with model and role in place before Init. The id must be one of
    // the loaded configuration, and every card made here shares the fixture's one role and so its
    // coins.
    std::shared_ptr<CountedCard> Card(const std::string& id) {
        auto card = std::make_shared<CountedCard>();
        card->model = Orvane::ItemCard::Mgr::CreateModel(Config::ItemCard::Base::Dict().at(id),
                                                         Data::ItemCard::Base::CreateSimple(1, "1001"));
        card->role = role;
        card->Init();
        return card;
    }
    // A button cloned from the HUD's card-button template, as the player's controller takes them.
    Ref<ItemCardBtn> Button() {
        // The button comes back active but unbound; the caller still has to pass a card to Init.
        Ref<ItemCardBtn> made = CardTemplate();
        made->Owner().SetActive(true);
        return made;
    }
    void Coins(std::int32_t n) { role->model->coin.Value(n); }

    Ref<RoleBase> role;
    std::vector<std::string> loaded;
};

TEST_F(ItemCardBtnTest, TheIconNameCostAndMaskFollowTheCard) {
    std::shared_ptr<CountedCard> card = Card("1001");
    const std::int32_t cost = card->model->cost.Value();
    // One coin short of the cost, so the mask has to be right from the binding on. Raising the
    // coins to exactly the cost then lifts it: having just enough is enough.
    Coins(cost - 1);
    Ref<ItemCardBtn> btn = Button();
    btn->Init(card);
    EXPECT_EQ(btn->nameTxt->text, card->model->config->name);
    // The whole list is compared, so a second load would fail here as well as a wrong path.
    EXPECT_EQ(loaded, (std::vector<std::string>{"Image/Stage/ItemCard/1001"}));
    EXPECT_TRUE(btn->iconImg->sprite);
    EXPECT_EQ(btn->costTxt->text, std::to_string(cost));
    EXPECT_TRUE(Shown(*btn->useMask)) << "too few coins";
    Coins(cost);
    EXPECT_FALSE(Shown(*btn->useMask));
    // The button is not bound again; the new cost has to reach its text through the model.
    card->model->cost.Value(cost + 5);
    EXPECT_EQ(btn->costTxt->text, std::to_string(cost + 5));
    EXPECT_FALSE(Shown(*btn->cdTimer));
}

TEST_F(ItemCardBtnTest, TheTapComesOnPointerUpWhereverTheFingerIsLifted) {
    std::shared_ptr<CountedCard> card = Card("1001");
    Coins(1000);
    Ref<ItemCardBtn> btn = Button();
    btn->Init(card);
    engine::EventSystem& events = *engine::EventSystem::Current();
    const engine::Vector2 at =
        engine::EventSystem::ScreenPointOf(static_cast<engine::RectTransform&>(btn->GetTransform()));
    events.PointerDown(at);
    // The finger goes 300 pixels right and 300 up while still held, and a single ProcessInput
    // handles both the press and the drag.
    events.PointerMove(at + engine::Vector2{300, 300});
    events.ProcessInput();
    EXPECT_EQ(card->uses, 0) << "not on down, not on drag";
    // The release is far from the press, yet it has to reach the button that took the press.
    events.PointerUp({1300, 700});
    events.ProcessInput();
    EXPECT_EQ(card->uses, 1) << "on up, away from the button";
    EXPECT_TRUE(card->timer.isRunning());
    EXPECT_TRUE(Shown(*btn->cdTimer)) << "its cooldown shows";
    EXPECT_TRUE(Shown(*btn->useMask)) << "cooling: the card cannot be used";
    Tap("itemCard");
    EXPECT_EQ(card->uses, 1) << "the card refuses while cooling";
}

TEST_F(ItemCardBtnTest, ARebindLeavesTheFirstCardAndADestroyedButtonLeavesItsCard) {
    std::shared_ptr<CountedCard> first = Card("1001");
    std::shared_ptr<CountedCard> second = Card("1004");
    Ref<ItemCardBtn> btn = Button();
    btn->Init(first);
    // Nothing unbinds the first card in between, so this Init has to end what the previous one set
    // up.
    btn->Init(second);
    EXPECT_EQ(btn->nameTxt->text, second->model->config->name);
    // Were the button still following the first card, its text would turn to 7 here.
    first->model->cost.Value(7);
    EXPECT_EQ(btn->costTxt->text, std::to_string(second->model->cost.Value()));
    first->timer.Set(5, true);
    EXPECT_FALSE(Shown(*btn->cdTimer)) << "the first card's cooldown is not shown";
    // The test still holds the second card, so its cost, coins and timer go on changing after the
    // button is gone. A subscription left behind would then reach into a destroyed button.
    engine::Destroy(Ref<engine::SceneObject>(btn->Owner()));
    StepFrames(1);
    second->model->cost.Value(9);
    Coins(1000);
    second->timer.Set(1, true);
    StepFrames(40);
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0u);
}

TEST_F(ItemCardBtnTest, ThePlayersControllerMakesOneButtonPerCardInTheCardsOrder) {
    RegisterGameTypes(engine::ClassRegistry::Global());  // the buttons are cloned by name
    Ref<InputCollect> ic = MakeControls();
    Built b = BuildRole<Role::Act::UIInputCtrler>({2, 0, 0}, "Player");
    b.role->isPlayer = true;
    b.role->OnCreate(MakeModel());
    auto ui = RefCast<Role::Act::UIInputCtrler>(b.input);
    // The controls go in before the cards, because they hold the template the buttons are made
    // from.
    ui->SetIc(ic);
    // The cards are a sequence of pairs, Rushing before HighJump; the sibling order checked at the
    // end has to match it.
    ItemCard::Base::Dict cards{{Orvane::ItemCard::Type::Rushing, Card("1001")},
                               {Orvane::ItemCard::Type::HighJump, Card("1004")}};
    ui->SetItemCards(cards);
    ASSERT_EQ(ui->items.size(), 2u);
    Ref<ItemCardBtn> rushing = ui->items.at(Orvane::ItemCard::Type::Rushing);
    Ref<ItemCardBtn> highJump = ui->items.at(Orvane::ItemCard::Type::HighJump);
    EXPECT_EQ(rushing->ctrler, cards[0].second);
    EXPECT_EQ(highJump->ctrler, cards[1].second);
    EXPECT_TRUE(Shown(*rushing));
    EXPECT_TRUE(Shown(*highJump));
    EXPECT_FALSE(ic->itemCard->Owner().ActiveSelf()) << "the template stays hidden";
    EXPECT_LT(rushing->GetTransform().GetSiblingIndex(), highJump->GetTransform().GetSiblingIndex());
}

}  // namespace
}  // namespace Orvane::PlayStage::testing
