/*
 * Boots the game for each test, builds a match in code and checks how the stage gets from Init to
 * its Start event and from Giveup to the stage-end panel. The fixture's constructor prepares a
 * copy of the assets before Boot; after it a test calls MakeMatch and then Init on the stage.
 * Event handlers write to shared counters, startTime and a message list, which the tests read
 * after advancing engine time. The stored guide flag decides whether Init opens the video guide
 * first or goes straight to the opening flight.
 */
#include "tests/game/support/GameFixture.h"
#include "game/screens/panels/UIPanelBase.h"
#include "game/stage/role/Model.h"
#include "game/stage/role/RoleBase.h"
#include "game/stage/stage/Stage.h"
#include "game/stage/stage/StageEntry.h"
#include "game/stage/stage/StageVideoGuideVO.h"
#include "game/shell/analytics/UBDASender.h"
#include "game/shell/common/UIName.h"
#include "game/shell/config/ConfigRole.h"
#include "game/shell/data/DataRole.h"
#include "framework/app/widgets/FollowCamera.h"
#include "framework/core/storage/LocalStorage.h"
#include "framework/core/storage/LocalStorageStore.h"
#include "engine/core/Time.h"
#include "engine/reflect/AddBehaviour.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace Orvane::testing {
namespace {

using engine::LogLevel;
using engine::Ref;
using PlayStage::Stage;

// The stage video guide as its panel behaves towards the stage: it keeps the show data and runs its onEnd
// when it hides. Stands in for the panel until the game has its own (then the game's is used).
class GuidePanelStandIn : public UI::UIPanelBase {
public:
    bool destoryOnHide() const override { return true; }
    BOOST_DESCRIBE_CLASS(GuidePanelStandIn, (UI::UIPanelBase), (), (), ())

protected:
    void OnShow(const UISwitchEvent& e) override {
        // Cleared first, so that a show without guide data cannot run the onEnd of an earlier show
        // when it hides.
        vo_.reset();
        if (e.data.Has<PlayStage::StageVideoGuideVO>()) vo_ = e.data.As<PlayStage::StageVideoGuideVO>();
    }
    void OnHide(const UISwitchEvent&) override {
        if (vo_ && vo_->onEnd) vo_->onEnd();
    }

private:
    std::optional<PlayStage::StageVideoGuideVO> vo_;
};
ENGINE_TYPE_NAME(GuidePanelStandIn, "Orvane.UI.StageVideoGuidePanel")

constexpr std::string_view kGuideKey = "isStageVideoGuideFinished";

// The booted game with a match set up in code in the home scene: the stage (its camera rig and map camera), an
// escaper player and an AI hunter. The assets are a copy, so that a test can take the guide's template away.
class StageWithGameTest : public GameFixture {
protected:
    StageWithGameTest() {
        if (!engine::ClassRegistry::Global().Find("Orvane.UI.StageVideoGuidePanel"))
            engine::AddBehaviour<GuidePanelStandIn>(engine::ClassRegistry::Global());
        std::filesystem::copy(engine::Resources::DefaultRoot(), Assets(), std::filesystem::copy_options::recursive);
        // Written only when the copied assets hold no template. The temporary stream closes at the
        // end of the statement, so the file is complete before the resource root moves to the
        // copy.
        if (!std::filesystem::exists(GuideTemplate()))
            std::ofstream(GuideTemplate())
                << R"({"name": "StageVideoGuidePanel", "layer": "UI", "transform": {"type": "Engine.RectTransform"}})";
        // Done before Boot, which each test calls itself, so a test can still change the copy
        // first.
        engine::Resources::Root(Assets());
        PlayStage::StageEntry::Teardown();
        UBDA::Sender::Listen(true, record_);
    }
    ~StageWithGameTest() override {
        // The handler captures this fixture, so it has to be taken off before sent_ is destroyed.
        UBDA::Sender::Listen(false, record_);
        PlayStage::StageEntry::Teardown();
        // The root outlasts the fixture, so it is put back for the next test.
        engine::Resources::Root(engine::Resources::DefaultRoot());
    }

    std::filesystem::path Assets() const { return temp.Path() / "assets"; }
    std::filesystem::path GuideTemplate() const { return Assets() / "Prefab/UI/Panel/StageVideoGuidePanel.json"; }

    // Builds a role with its Body and MeshRoot chain. The object stays inactive until both
    // transforms are set, so activation finds them in place; isPlayer is set before OnCreate hands
    // over the model.
    Ref<PlayStage::RoleBase> MakeRole(Lineup side, bool isPlayer) {
        Ref<engine::SceneObject> go = engine::SceneObject::Create(isPlayer ? "Player" : "AI");
        go->SetActive(false);
        Ref<engine::SceneObject> body = engine::SceneObject::Create("Body", Ref<engine::Transform>(go->GetTransform()));
        Ref<engine::SceneObject> mesh =
            engine::SceneObject::Create("MeshRoot", Ref<engine::Transform>(body->GetTransform()));
        Ref<PlayStage::RoleBase> role = go->AddComponent<PlayStage::RoleBase>();
        role->body = Ref<engine::Transform>(body->GetTransform());
        role->meshRoot = Ref<engine::Transform>(mesh->GetTransform());
        go->SetActive(true);
        role->isPlayer = isPlayer;
        // The side picks only the config row, H1001 or E1001; both sides start with an empty card
        // list.
        role->OnCreate(std::make_shared<PlayStage::Role::Model>(
            0, isPlayer, Data::Role::Base::CreateSimple(0, "default"),
            Config::Role::Base::Dict().at(side == Lineup::Hunter ? "H1001" : "E1001"),
            std::vector<std::shared_ptr<Model::ItemCard::Base>>{}));
        return role;
    }

    // Call after Boot. A second call replaces stage, map and ctx and registers its own Start and
    // End handlers, so tests with two matches wait for starts > 0 and not for an exact count.
    void MakeMatch() {
        Ref<engine::SceneObject> rig = engine::SceneObject::Create("CameraRig");
        Ref<engine::SceneObject> fcObject =
            engine::SceneObject::Create("FollowCamera", Ref<engine::Transform>(rig->GetTransform()));
        Ref<FollowCamera> fc = fcObject->AddComponent<FollowCamera>();
        fc->innerCamera = engine::SceneObject::Create("InnerCamera", Ref<engine::Transform>(fcObject->GetTransform()))
                              ->AddComponent<engine::Camera>();
        map = engine::SceneObject::Create("MapCamera")->AddComponent<engine::Camera>();
        Ref<engine::SceneObject> stageObject = engine::SceneObject::Create("Stage");
        // Inactive while the fields are filled, so the stage does not wake with its cameras or
        // spawn points unset.
        stageObject->SetActive(false);
        stage = stageObject->AddComponent<Stage>();
        stage->skipAnime = true;  // never read with the game manager
        stage->fCamera = fc;
        stage->mapCamera = map;
        stage->hunterPoint = Ref<engine::Transform>(engine::SceneObject::Create("HunterPoint")->GetTransform());
        stage->escaperPoint = Ref<engine::Transform>(engine::SceneObject::Create("EscaperPoint")->GetTransform());
        stageObject->SetActive(true);
        ctx.escapers = {MakeRole(Lineup::Escaper, true)};
        ctx.hunters = {MakeRole(Lineup::Hunter, false)};
        // The same object as escapers[0], so a change to the player's model is a change to that
        // escaper.
        ctx.player = ctx.escapers[0];
        Stage::On(Stage::Event::Start, Stage::Action([this] {
                      ++starts;
                      startTime = engine::Time::Now();
                  }));
        Stage::On(Stage::Event::End, Stage::Action([this] { ++ends; }));
    }

    bool GuideShown() {
        Ref<UIBase> panel = Ui()->GetPanel(UIName::StageVideoGuidePanel);
        // A panel that was never created counts as not shown.
        return panel && panel->Owner().ActiveSelf();
    }
    bool GuideFinished() { return LocalStorageBool(kGuideKey, false).Value(); }
    // The guide's step messages sent since the last call.
    std::vector<std::string> TakeSteps() {
        std::vector<std::string> steps;
        for (const UBDA::Msg& msg : sent_)
            if (msg.lv1e == "guide" && msg.lv2e == "step") steps.push_back(msg.lv3e);
        // Drops the messages of other kinds too, so each call starts from an empty list.
        sent_.clear();
        return steps;
    }
    // Shows of the stage-end panel from now on.
    void CountEndPanels() {
        // Subscribes through the booted UI, so it must follow Boot; panels shown before this call
        // are not counted.
        Ui()->On(UIMgr::Event::UI_SHOW, UIMgr::Handler([this](const UISwitchEvent& e) {
                     if (e.showUiName == "StageEndPanel") ++endPanels;
                 }));
    }

    Ref<Stage> stage;
    Ref<engine::Camera> map;
    PlayStage::Context ctx;
    int starts = 0;
    int ends = 0;
    int endPanels = 0;
    // Stays at -1 until the first Start, then holds the time of the latest one.
    double startTime = -1;

private:
    std::vector<UBDA::Msg> sent_;
    // A member, so that the constructor and the destructor pass the same handler to Listen.
    UBDA::Sender::Handler record_{[this](const UBDA::Msg& msg) { sent_.push_back(msg); }};
};

TEST_F(StageWithGameTest, TheFirstMatchWaitsOnTheVideoGuideThenOpensAndTheNextSkipsIt) {
    ASSERT_TRUE(Boot());
    MakeMatch();
    // Throws away what booting and building sent, so the next call sees only the messages of Init.
    TakeSteps();
    stage->Init(ctx);
    EXPECT_TRUE(GuideShown());
    // Checked ahead of GuideFinished, whose own read would write the default and hide whether Init
    // had read the flag.
    EXPECT_TRUE(LocalStorageStore().HasKey("isStageVideoGuideFinished_B")) << "the default is written when read";
    EXPECT_FALSE(GuideFinished());
    EXPECT_EQ(TakeSteps(), std::vector<std::string>{"startStageVideo"});
    // Longer than the 5 s opening flight: one begun behind the guide would have ended by now and
    // raised starts to 1.
    AdvanceSeconds(8);
    EXPECT_EQ(starts, 0) << "nothing starts while the guide is open";
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0u) << "no flight either";

    Ui()->HidePanel(UIName::StageVideoGuidePanel);
    // Taken before any frame steps, so the flight is timed from the moment the guide closed.
    const double closed = engine::Time::Now();
    EXPECT_TRUE(GuideFinished());
    EXPECT_EQ(TakeSteps(), std::vector<std::string>{"endStageVideo"});
    ASSERT_TRUE(RunUntil([&] { return starts > 0; }, 6));
    EXPECT_GE(startTime - closed, 5.0 - 1e-6) << "the whole opening flight";
    // Three frames of slack for the frame-by-frame clock; with a step of 1/60 s the limit would be
    // 5.05 s.
    EXPECT_LT(startTime - closed, 5.0 + 3 * GetEngine().FrameStep());

    // The next match: no guide, the flight at once.
    engine::Destroy(Ref<engine::SceneObject>(stage->Owner()));
    // Gives the destroyed stage a frame to go before the next one is built.
    StepFrames(1);
    starts = 0;
    MakeMatch();
    const double begun = engine::Time::Now();
    stage->Init(ctx);
    EXPECT_FALSE(GuideShown());
    EXPECT_TRUE(TakeSteps().empty());
    ASSERT_TRUE(RunUntil([&] { return starts > 0; }, 6));
    EXPECT_GE(startTime - begun, 5.0 - 1e-6);
}

TEST_F(StageWithGameTest, TheClosingFadesToOneStageEndPanel) {
    ASSERT_TRUE(Boot());
    // Marks the guide as seen before Init, so the opening flight begins at once.
    LocalStorageBool(kGuideKey, false).Value(true);
    MakeMatch();
    CountEndPanels();
    stage->Init(ctx);
    ASSERT_TRUE(RunUntil([&] { return starts > 0; }, 6));
    // Makes the later check meaningful: the map camera must be on before Giveup turns it off.
    ASSERT_TRUE(map->Owner().ActiveSelf());
    ctx.player->model->isExit.Value(true);
    stage->Giveup();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(map->Owner().ActiveSelf());
    AdvanceSeconds(0.9);
    EXPECT_EQ(endPanels, 0) << "after the 1 s pull-back and the fade";
    ASSERT_TRUE(RunUntil([&] { return endPanels > 0; }, 2));
    ctx.player->model->isDead.Value(true);
    // A second Giveup on an ended match, now with isDead set as well. The 3 s that follow exceed
    // the longest wait allowed for the first panel, 0.9 + 2 s, so a second panel would be counted.
    stage->Giveup();
    AdvanceSeconds(3);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(endPanels, 1);
}

TEST_F(StageWithGameTest, AStageThatGoesFirstIsNeverReachedByTheGuideOrTheFade) {
    ASSERT_TRUE(Boot());
    // The guide is closed after its stage has gone: nothing opens and the guide stays unseen.
    MakeMatch();
    stage->Init(ctx);
    ASSERT_TRUE(GuideShown());
    TakeSteps();
    // The stage goes before the guide hides, so the guide's onEnd runs with its stage already
    // destroyed.
    engine::Destroy(Ref<engine::SceneObject>(stage->Owner()));
    StepFrames(1);
    Ui()->HidePanel(UIName::StageVideoGuidePanel);
    AdvanceSeconds(6);
    EXPECT_EQ(starts, 0);
    EXPECT_FALSE(GuideFinished());
    EXPECT_TRUE(TakeSteps().empty());
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0u);

    // The fade runs when the stage goes: its action shows nothing.
    LocalStorageBool(kGuideKey, false).Value(true);
    MakeMatch();
    CountEndPanels();
    stage->Init(ctx);
    ASSERT_TRUE(RunUntil([&] { return starts > 0; }, 6));
    stage->Giveup();
    AdvanceSeconds(1.05);  // the pull-back is over, the fade covers the screen in 0.25 s
    // About 0.05 s into the fade, with some 0.2 s left, so the fade's action comes due inside the
    // next 2 s, after the stage is gone.
    engine::Destroy(Ref<engine::SceneObject>(stage->Owner()));
    AdvanceSeconds(2);
    EXPECT_EQ(endPanels, 0);
}

TEST_F(StageWithGameTest, WithoutTheGuidesPanelTheMatchOpensAndTheGuideStaysUnseen) {
    // Removes the file from the test's own copy, before Boot can load it; the default assets are
    // untouched.
    std::filesystem::remove(GuideTemplate());
    ASSERT_TRUE(Boot());
    MakeMatch();
    TakeSteps();
    stage->Init(ctx);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Stage] the stage video guide could not be shown"));
    // Nobody saw the guide, so the flag stays false and no step message is sent.
    EXPECT_FALSE(GuideFinished());
    EXPECT_TRUE(TakeSteps().empty());
    ASSERT_TRUE(RunUntil([&] { return starts > 0; }, 6)) << "the match never waits for ever";
}

}  // namespace
}  // namespace Orvane::testing
