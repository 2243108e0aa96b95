#include "tests/game/screens/support/HomeScreensFixture.h"
#include "game/stage/hud/InputCollect.h"
#include "game/stage/hud/ItemCardBtn.h"
#include "game/stage/hud/Main.h"
#include "game/stage/role/RoleBase.h"
#include "game/stage/role/input/UIInputCtrler.h"
#include "game/stage/stage/Stage.h"
#include "game/stage/stage/StageEntry.h"
#include "framework/core/storage/LocalStorage.h"
#include "engine/core/math/Vector2.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Orvane::testing {
namespace {

using engine::Ref;
using engine::Vector2;
using engine::Vector3;

// A person's whole match, headless, every step a tap, a drag or a key on the screen's objects by name: the home
// page's start button, the try-play panel's play button, the stage HUD's joystick and the keys, a card button, the
// home button and the dialog's yes, the stage-end panel's return, back on the home page.
class WholeMatchByHandTest : public HomeScreensFixture {
protected:
    ~WholeMatchByHandTest() override {
        engine::Input::Reset();
        PlayStage::StageEntry::Teardown();
    }

    // The object named name anywhere in the loaded scene, the UI's and the kept objects included.
    static Ref<engine::SceneObject> Named(std::string_view name) {
        for (engine::Scene* scene :
             {&engine::Engine::Current().Scenes().ActiveScene(), &engine::Engine::Current().Scenes().Persistent()})
            for (const Ref<engine::SceneObject>& root : scene->RootObjects())
                if (Ref<engine::SceneObject> found = FindNamed(root->GetTransform(), name)) return found;
        return {};
    }
    // Taps the centre of a shown object; true when the tap reached it.
    bool TapNamed(const Ref<engine::SceneObject>& target) {
        if (!target || !target->ActiveInHierarchy()) return false;
        Ref<engine::SceneObject> hit = engine::EventSystem::Current()->TapObject(Util::GetFullPath(target));
        StepFrames(1);
        return hit && (hit == target || hit->GetTransform().IsChildOf(target->GetTransform()));
    }
    static Vector2 ScreenCentre(const Ref<engine::SceneObject>& object) {
        return engine::EventSystem::ScreenPointOf(static_cast<const engine::RectTransform&>(object->GetTransform()));
    }
    Vector3 PlayerAt() const { return player->GetTransform().Position(); }
    // The player's step over seconds of play.
    Vector3 Walk(double seconds) {
        const Vector3 from = PlayerAt();
        AdvanceSeconds(seconds);
        return PlayerAt() - from;
    }

    Ref<PlayStage::RoleBase> player;
};

TEST_F(WholeMatchByHandTest, FromTheStartButtonThroughAMatchByStickKeysAndCardsAndHomeByGivingUp) {
    ASSERT_TRUE(BootHome());
    LocalStorageBool("isStageVideoGuideFinished", false).Value(true);  // the first match's guide seen before
    Game()->data().usingRoleId.Value("E1001");

    // --- home page -> try-play panel -> the match ---
    ASSERT_TRUE(TapOn(Ui()->curPage(), "StartBtn"));
    ASSERT_TRUE(RunUntil([this] { return static_cast<bool>(Named("stp_PlayGameBtn")); }, 3));
    AdvanceSeconds(1);  // the panel's opening
    ASSERT_TRUE(TapNamed(Named("stp_PlayGameBtn")));
    auto started = std::make_shared<bool>(false);
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "Stage_001" && PlayStage::Stage::Instance(); }, 10));
    PlayStage::Stage::On(PlayStage::Stage::Event::Start, PlayStage::Stage::Action([started] { *started = true; }));
    ASSERT_TRUE(RunUntil([&] { return *started; }, 12)) << "the opening flight ends in the match";
    Ref<PlayStage::Stage> stage = PlayStage::Stage::Instance();
    ASSERT_TRUE(stage && stage->ui && stage->ui->inputCollect);
    ASSERT_TRUE(stage->ctx.uiInput);
    player = stage->ctx.player;
    ASSERT_TRUE(player);
    EXPECT_EQ(stage->ctx.uiInput->ic, stage->ui->inputCollect) << "the player steers through the HUD";
    AdvanceSeconds(0.5);

    // --- the joystick, dragged as a finger (the mouse) drags it ---
    Ref<engine::SceneObject> stick = Named("Joystick");
    ASSERT_TRUE(stick && stick->ActiveInHierarchy());
    const Vector2 press = ScreenCentre(stick);
    engine::EventSystem& events = *engine::EventSystem::Current();
    events.PointerDown(press);
    events.PointerMove(press + Vector2{120, 0});  // to the right: east on the screen
    events.ProcessInput();
    Vector3 d = Walk(0.6);
    EXPECT_GT(d.x, 1.0f) << "the stick moves the player east";
    events.PointerUp(press + Vector2{120, 0});
    events.ProcessInput();
    d = Walk(0.3);
    EXPECT_LT(d.magnitude(), 0.2f) << "letting go stops it";

    // --- the keyboard: W north, Space jumps ---
    engine::Input::KeyEvent(engine::KeyCode::W, true);
    d = Walk(0.6);
    engine::Input::KeyEvent(engine::KeyCode::W, false);
    EXPECT_GT(d.z, 1.0f) << "W moves the player north";
    AdvanceSeconds(0.5);
    engine::Input::KeyEvent(engine::KeyCode::Space, true);
    StepFrames(2);
    engine::Input::KeyEvent(engine::KeyCode::Space, false);
    EXPECT_TRUE(player->jumpCtrler && player->jumpCtrler->isJumping());
    AdvanceSeconds(1.5);

    // --- a card button: the first card is used, its cost paid ---
    ASSERT_FALSE(stage->ctx.uiInput->items.empty());
    Ref<PlayStage::ItemCardBtn> card = stage->ctx.uiInput->items.begin()->second;
    ASSERT_TRUE(card);
    const std::int32_t coins = player->model->coin.Value();
    ASSERT_TRUE(TapNamed(Ref<engine::SceneObject>(card->Owner())));
    EXPECT_LT(player->model->coin.Value(), coins) << "the tap used the card";

    // --- the home button, the dialog's yes: the match ends, home again ---
    ASSERT_TRUE(TapNamed(Named("HomeBtn")));
    Ref<engine::SceneObject> yes;
    ASSERT_TRUE(RunUntil([&] { return (yes = Named("YesBtn")) && yes->ActiveInHierarchy(); }, 2));
    AdvanceSeconds(0.5);
    ASSERT_TRUE(TapNamed(yes));
    EXPECT_TRUE(stage->isEnd()) << "giving up ends the match";
    Ref<engine::SceneObject> back;
    ASSERT_TRUE(RunUntil([&] { return (back = Named("ReturnBtn")) && back->ActiveInHierarchy(); }, 5))
        << "the stage-end panel";
    AdvanceSeconds(1);
    ASSERT_TRUE(TapNamed(back));
    ASSERT_TRUE(RunUntil([this] { return ActiveScene() == "Home" && CurrentPage() == "HomePage"; }, 10));
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0u);
}

}  // namespace
}  // namespace Orvane::testing
