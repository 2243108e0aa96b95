/*
 * Checks the life of the published configuration. A GlobalConfig record is filled by hand or from
 * JSON, Set copies it into the statics read through Game() and Stage(), and further calls of Set
 * are ignored until Reset restores the defaults. That shared state makes the order of calls
 * matter.
 */
#include "game/shell/startup/GlobalConfig.h"

#include "tests/game/shell/support/ShellFixture.h"
#include "engine/reflect/Json.h"

#include <gtest/gtest.h>

namespace Orvane {
namespace {

class GlobalConfigTest : public ::testing::Test {
protected:
    // The statics outlive a test, so they are reset before it and after it; otherwise the first
    // Set of a later test would be ignored.
    GlobalConfigTest() { GlobalConfig::Reset(); }
    ~GlobalConfigTest() override { GlobalConfig::Reset(); }
};

void ExpectStageDefaults(const GlobalConfig::StageRoleConfig& side) {
    EXPECT_EQ(side.coin, 200);
    EXPECT_EQ(side.maxHp, 200);
    EXPECT_EQ(side.reviveHp, 50);
    EXPECT_FLOAT_EQ(side.moveSpeed, 4);
    EXPECT_FLOAT_EQ(side.jumpSpeed, 0.15f);
    EXPECT_FLOAT_EQ(side.gravity, 0.6f);
}

TEST_F(GlobalConfigTest, BeforeSetTheStaticsHoldTheDefaults) {
    EXPECT_FALSE(GlobalConfig::init());
    ExpectStageDefaults(GlobalConfig::Stage().escaper);
    ExpectStageDefaults(GlobalConfig::Stage().hunter);
    EXPECT_FLOAT_EQ(GlobalConfig::Stage().lockUnitTime, 15);
    EXPECT_EQ(GlobalConfig::Game().lockFrame, 30);
    EXPECT_TRUE(GlobalConfig::Game().hunterAutoWithGun);
}

TEST_F(GlobalConfigTest, TheSceneFillsTheRecordAndSetPublishesItOnce) {
    // What the start-up component's "config" field holds in a scene: keys left out keep their defaults.
    GlobalConfig config;
    // The hunter gets two of its fields, so maxHp stays at 200, and the key "unknown" is passed
    // over.
    engine::JsonRead(engine::JsonParse(R"({"game":{"lockFrame":0},"stage":{"hunter":{"coin":300,"gravity":0.8},
                                           "lockUnitTime":12,"unknown":1}})"),
                     config);
    config.Set();
    EXPECT_TRUE(GlobalConfig::init());
    EXPECT_EQ(GlobalConfig::Game().lockFrame, 0);  // 0 publishes like any other value
    EXPECT_TRUE(GlobalConfig::Game().hunterAutoWithGun);
    EXPECT_EQ(GlobalConfig::Stage().hunter.coin, 300);
    EXPECT_FLOAT_EQ(GlobalConfig::Stage().hunter.gravity, 0.8f);
    EXPECT_EQ(GlobalConfig::Stage().hunter.maxHp, 200);
    ExpectStageDefaults(GlobalConfig::Stage().escaper);
    EXPECT_FLOAT_EQ(GlobalConfig::Stage().lockUnitTime, 12);

    // This record differs from the published one, yet lockFrame stays 0 and not 60, and the coin
    // stays 200 and not 1.
    GlobalConfig other;
    other.game.lockFrame = 60;
    other.stage.escaper.coin = 1;
    other.Set();
    EXPECT_EQ(GlobalConfig::Game().lockFrame, 0);
    EXPECT_EQ(GlobalConfig::Stage().escaper.coin, 200);
}

TEST_F(GlobalConfigTest, ResetBringsBackTheDefaultsAndLetsTheNextSetPublish) {
    GlobalConfig config;
    config.stage.escaper.coin = 500;
    config.Set();
    // The reference is taken before Reset on purpose: it shows that the record is rewritten in
    // place, so references held elsewhere stay valid.
    const GlobalConfig::StageConfig& stage = GlobalConfig::Stage();
    GlobalConfig::Reset();
    EXPECT_FALSE(GlobalConfig::init());
    EXPECT_EQ(stage.escaper.coin, 200);  // the same record, back at its defaults
    config.stage.escaper.coin = 700;
    config.Set();
    EXPECT_EQ(GlobalConfig::Stage().escaper.coin, 700);
}

}  // namespace
}  // namespace Orvane
