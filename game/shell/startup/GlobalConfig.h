#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Orvane {

// The game's tunable numbers that live on the start-up scene object rather than in the JSON configuration. The
// start-up component holds one instance in its field `config` (filled from the scene through the field list) and
// publishes it once with Set; the game reads the published records through the statics Game() and Stage().
// - Before Set (and in scenes without the start-up component) the statics hold the defaults below.
// - Main thread only.
class GlobalConfig {
public:
    // The stats of one side at the start of a match.
    struct StageRoleConfig {
        std::int32_t coin = 200;     // coins to buy item cards with
        std::int32_t maxHp = 200;    // maximum and starting HP
        std::int32_t reviveHp = 50;  // HP a rescued escaper gets back (only the escaper side's value is read)
        float moveSpeed = 4;         // base of the move speed, units per second
        float jumpSpeed = 0.15f;     // base of the jump speed, units per frame
        float gravity = 0.6f;
        BOOST_DESCRIBE_CLASS(StageRoleConfig, (), (coin, maxHp, reviveHp, moveSpeed, jumpSpeed, gravity), (), ())
    };

    struct GameConfig {
        std::int32_t lockFrame = 30;  // target frame rate when greater than 0
        bool hunterAutoWithGun = true;
        BOOST_DESCRIBE_CLASS(GameConfig, (), (lockFrame, hunterAutoWithGun), (), ())
    };

    struct StageConfig {
        StageRoleConfig escaper;
        StageRoleConfig hunter;
        float lockUnitTime = 15;  // seconds of locked crawl per unit of a role's lock time
        BOOST_DESCRIBE_CLASS(StageConfig, (), (escaper, hunter, lockUnitTime), (), ())
    };

    GameConfig game;
    StageConfig stage;

    // --- publishing ---
    // Publishes this instance's records, once per run: a later call changes nothing.
    // NOTE: the statics keep copies, so they never refer into a component that has gone; nothing changes the
    // records after publishing, so the copies read the same as the instance.
    void Set() const;

    // --- the published records, readable from anywhere at any time; valid for the run (until Reset) ---
    static const GameConfig& Game();
    static const StageConfig& Stage();
    // True once Set published a scene's values.
    static bool init();

    // Drops the published values, so the statics read the defaults and the next Set publishes again. For tests
    // that run many runs in one process; nothing in the game calls it.
    static void Reset();

    BOOST_DESCRIBE_CLASS(GlobalConfig, (), (game, stage), (), ())
};

}  // namespace Orvane
