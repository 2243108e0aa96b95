#pragma once

#include "tests/engine/render/ScreenCapture.h"
#include "tests/engine/render/VirtualDisplay.h"
#include "tests/game/support/MatchFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Orvane::testing {

// The game of MatchFixture drawn through OpenGL (Mesa's software renderer under Xvfb) at the game's 1334 x 750;
// skipped without a display. Set ORVANE_SCREENSHOT_DIR to keep the pictures the tests read.
class RenderedGameFixture : public MatchFixture {
protected:
    static constexpr int kWidth = 1334;
    static constexpr int kHeight = 750;

    void SetUp() override {
        std::string reason;
        if (!engine::testing::VirtualDisplay::Ensure(reason)) GTEST_SKIP() << reason;
        capture = std::make_unique<engine::testing::ScreenCapture>(GetEngine(), kWidth, kHeight);
        MatchFixture::SetUp();
    }
    void TearDown() override {
        capture.reset();
        MatchFixture::TearDown();
    }

    std::unique_ptr<engine::testing::ScreenCapture> capture;
};

}  // namespace Orvane::testing
