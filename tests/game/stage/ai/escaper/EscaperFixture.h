#pragma once

#include "tests/game/stage/level/LevelFixture.h"
#include "game/stage/ai/Base.h"
#include "game/stage/ai/escaper/AI.h"
#include "game/stage/ai/fsm/Base.h"
#include "game/stage/ai/fsm/StateBase.h"
#include "game/stage/card/ItemCardBase.h"
#include "game/stage/objects/EscapeDoor.h"
#include "game/stage/objects/KeyBox.h"
#include "game/stage/role/input/NavInputCtrler.h"
#include "game/stage/stage/Stage.h"
#include "game/shell/config/CfgMgr.h"
#include "game/shell/config/ConfigItemCard.h"
#include "game/shell/data/DataItemCard.h"
#include "game/shell/model/ItemCardMgr.h"
#include "game/shell/model/ModelItemCard.h"
#include "engine/core/Random.h"
#include "engine/reflect/TypeName.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Orvane::PlayStage::testing {

// The navigation input of an AI role that also notes every destination the AI sends, with where the role stood.
class RecordingNav : public Role::Act::NavInputCtrler {
public:
    struct Sent {
        Vector3 from;
        Vector3 to;
    };
    void SetDestination(Vector3 pos) override {
        sent.push_back({role ? role->GetTransform().Position() : Vector3{}, pos});
        NavInputCtrler::SetDestination(pos);
    }
    std::vector<Sent> sent;
};

}  // namespace Orvane::PlayStage::testing

ENGINE_TYPE_NAME(Orvane::PlayStage::testing::RecordingNav, "Orvane.PlayStage.testing.RecordingNav")

namespace Orvane::PlayStage::testing {

// The play level with computer-controlled escapers on their navigation input and hunters that never move by
// themselves (a plain input controller: no AI), in a match that starts on the next tick (no opening flight).
class EscaperFixture : public LevelFixture {
protected:
    using State = Role::AI::FSM::State;
    using CardType = Orvane::ItemCard::Type;
    using CardPtr = std::shared_ptr<Model::ItemCard::Base>;

    struct Escaping {
        Ref<RoleBase> role;
        Ref<RecordingNav> nav;
        Role::AI::Escaper::AI* ai() const { return nav ? dynamic_cast<Role::AI::Escaper::AI*>(nav->Ai()) : nullptr; }
        Vector3 at() const { return role->GetTransform().Position(); }
    };

    EscaperFixture() {
        Orvane::ItemCard::Mgr::Reset();
        CfgMgr().LoadAndInitSelf();
        ItemCard::Base::InstallTypes(engine::ClassRegistry::Global());
        engine::Random::Seed(engine::Rng::kDefaultSeed);
    }
    ~EscaperFixture() override { Orvane::ItemCard::Mgr::Reset(); }

    // Loads the level; withTraps false takes its traps up (they slow a role on the straight legs to the south
    // boxes, which tests of other things do not want).
    void Level(bool withTraps = false) {
        ASSERT_TRUE(LoadLevel()) << ::testing::PrintToString(log.Texts(engine::LogLevel::Error));
        stage = Stage::Instance();
        ASSERT_TRUE(stage);
        if (!withTraps)
            if (Ref<engine::SceneObject> items = engine::SceneObject::Find("Items"))
                for (std::size_t i = 0; i < items->GetTransform().ChildCount(); ++i) {
                    engine::SceneObject& item = items->GetTransform().Child(i)->Owner();
                    if (item.Name().starts_with("Trap")) engine::Destroy(Ref<engine::SceneObject>(item));
                }
        StepFrames(1);
    }

    // A match card of a configured id ("1001" Rushing ... "1007" Cube).
    static CardPtr Card(const std::string& id) {
        return Orvane::ItemCard::Mgr::CreateModel(Config::ItemCard::Base::Dict().at(id),
                                                  Data::ItemCard::Base::CreateSimple(1, "1001"));
    }

    // An escaper on the navigation input, set up as the match build sets an AI role up, listed in the match.
    Escaping Escaper(Vector3 at, std::vector<CardPtr> cards = {}, int coin = 1000) {
        const int index = static_cast<int>(ctx.escapers.size());
        Built b = BuildRole<RecordingNav>(at, "Escaper" + std::to_string(index));
        auto model = std::make_shared<Role::Model>(index, false, Data::Role::Base::CreateSimple(0, "default"),
                                                   Side(Lineup::Escaper), std::move(cards));
        model->coin.Value(coin);
        b.role->OnCreate(model);
        ctx.escapers.push_back(b.role);
        return {b.role, Ref<RecordingNav>(*static_cast<RecordingNav*>(b.input.Get()))};
    }
    // A hunter that stands where it is put.
    Ref<RoleBase> Hunter(Vector3 at) {
        const int index = static_cast<int>(ctx.hunters.size());
        Built b = BuildRole(at, "Hunter" + std::to_string(index));
        b.role->OnCreate(MakeModel(Lineup::Hunter, index, false));
        ctx.hunters.push_back(b.role);
        return b.role;
    }

    // Starts the match on the roles made so far: their controllers are installed, then Init, and Start on the next
    // tick, when the navigation inputs make and start the AIs.
    void Begin() {
        StepFrames(1);
        bool started = false;
        Stage::On(Stage::Event::Start, Stage::Action([&started] { started = true; }));
        stage->skipAnime = true;
        stage->Init(ctx);
        for (int i = 0; i < 10 && !started; ++i) StepFrames(1);
        ASSERT_TRUE(started);
    }

    // Runs frames until done() or seconds of game time have passed; false on the time limit.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += kDt) {
            if (done()) return true;
            StepFrames(1);
        }
        return done();
    }
    void RunFor(double seconds) { AdvanceSeconds(seconds); }

    // Takes the match into phase UnlockDoor as the rules do: keyNeed boxes finish.
    void ToUnlockDoor() {
        for (const Ref<KeyBox>& box : stage->keyBoxes)
            if (Stage::model().phase.Value() == Phase::GetKey && box && !box->isFinish.Value()) box->OnReadFinish();
        ASSERT_EQ(Stage::model().phase.Value(), Phase::UnlockDoor);
    }
    // Takes the match into phase Escape: a door opens.
    void ToEscape(int door = 0) {
        if (Stage::model().phase.Value() == Phase::GetKey) ToUnlockDoor();
        stage->escapeDoors.at(door)->OnReadFinish();
        ASSERT_EQ(Stage::model().phase.Value(), Phase::Escape);
    }

    static State Current(const Escaping& e) { return e.ai()->CurrentState(); }
    template <class S>
    static S* StateOf(const Escaping& e) {
        return dynamic_cast<S*>(e.ai()->fsm->curState());
    }
    // Horizontal distance.
    static float Flat(Vector3 a, Vector3 b) { return LevelFixture::Flat(a, b); }

    Ref<Stage> stage;
    Context ctx;
};

}  // namespace Orvane::PlayStage::testing
