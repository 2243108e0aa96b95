#pragma once

#include "tests/game/support/GameFixture.h"
#include "game/stage/stage/Stage.h"
#include "game/stage/stage/StageEntry.h"
#include "game/shell/data/DataMgr.h"
#include "game/shell/data/UINumericalValueControl.h"
#include "framework/core/storage/LocalStorage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Orvane::testing {

// The whole game, headless, booted to the home page with the stage video guide seen (a match opens with its
// flight), and the road from there into a match.
class MatchFixture : public GameFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(Boot());
        LocalStorageBool("isStageVideoGuideFinished", false).Value(true);
    }
    void TearDown() override { PlayStage::StageEntry::Teardown(); }

    // Goes from the home page into a match as the role roleId in skin skinId, with these item cards, and runs
    // until the opening flight has ended; the stage, or none when the match never started.
    engine::Ref<PlayStage::Stage> StartMatch(const std::string& roleId, const std::string& skinId = "default",
                                             std::vector<int> cards = {1001, 1003, 1005, 1007}) {
        if (!GotoMatch(roleId, skinId, std::move(cards))) return {};
        return RunUntilStarted();
    }
    // Runs the match set up until its opening has ended; the stage, or none when it never started.
    engine::Ref<PlayStage::Stage> RunUntilStarted() {
        auto started = std::make_shared<bool>(false);
        PlayStage::Stage::On(PlayStage::Stage::Event::Start, PlayStage::Stage::Action([started] { *started = true; }));
        if (!RunUntil([&] { return *started; }, 12)) return {};
        return PlayStage::Stage::Instance();
    }
    // Goes from the home page into a match and runs until its stage is set up (its opening has begun).
    engine::Ref<PlayStage::Stage> GotoMatch(const std::string& roleId, const std::string& skinId = "default",
                                            std::vector<int> cards = {1001, 1003, 1005, 1007}) {
        Game()->data().usingRoleId.Value(roleId);
        UINumericalValueControl::standbyAtPresent_skinId = skinId;
        UINumericalValueControl::arrayList = std::move(cards);
        Game()->GotoStage();
        if (!RunUntil([] { return PlayStage::Stage::Instance() && PlayStage::Stage::Instance()->ctrler(); }, 12))
            return {};
        return PlayStage::Stage::Instance();
    }
};

}  // namespace Orvane::testing
