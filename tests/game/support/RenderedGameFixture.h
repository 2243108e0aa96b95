#pragma once

#include "tests/engine/render/ScreenCapture.h"
#include "tests/engine/render/VirtualDisplay.h"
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

// The whole game drawn through OpenGL (Mesa's software renderer under Xvfb) at the game's 1334 x 750, booted to the
// home page with the stage video guide seen, so that a match opens with its flight. Skipped without a display.
// Set ORVANE_SCREENSHOT_DIR to keep the pictures the tests read.
class RenderedGameFixture : public GameFixture {
protected:
    static constexpr int kWidth = 1334;
    static constexpr int kHeight = 750;

    void SetUp() override {
        std::string reason;
        if (!engine::testing::VirtualDisplay::Ensure(reason)) GTEST_SKIP() << reason;
        capture = std::make_unique<engine::testing::ScreenCapture>(GetEngine(), kWidth, kHeight);
        ASSERT_TRUE(Boot());
        LocalStorageBool("isStageVideoGuideFinished", false).Value(true);
    }
    void TearDown() override {
        capture.reset();
        PlayStage::StageEntry::Teardown();
    }

    // Goes from the home page into a match as the role roleId in skin skinId, with these item cards, and runs
    // until the opening flight has ended; the stage, or none when the match never started.
    engine::Ref<PlayStage::Stage> StartMatch(const std::string& roleId, const std::string& skinId,
                                             std::vector<int> cards) {
        Game()->data().usingRoleId.Value(roleId);
        UINumericalValueControl::standbyAtPresent_skinId = skinId;
        UINumericalValueControl::arrayList = std::move(cards);
        Game()->GotoStage();
        auto started = std::make_shared<bool>(false);
        PlayStage::Stage::On(PlayStage::Stage::Event::Start, PlayStage::Stage::Action([started] { *started = true; }));
        if (!RunUntil([&] { return *started; }, 12)) return {};
        return PlayStage::Stage::Instance();
    }

    std::unique_ptr<engine::testing::ScreenCapture> capture;
};

}  // namespace Orvane::testing
