/*
 * Keeps one process-wide copy of the configuration records, built from the defaults on first use
 * and overwritten by the first Set; later calls to Set return early until Reset.
 */
#include "game/shell/startup/GlobalConfig.h"

namespace Orvane {

namespace {

// Built with the defaults on first use, before any Set.
struct Published {
    GlobalConfig values;
    bool init = false;
};

Published& State() {
    static Published published;
    return published;
}

}  // namespace

void GlobalConfig::Set() const {
    Published& state = State();
    if (state.init) return;
    state.init = true;
    state.values.game = game;
    state.values.stage = stage;
}

const GlobalConfig::GameConfig& GlobalConfig::Game() { return State().values.game; }

const GlobalConfig::StageConfig& GlobalConfig::Stage() { return State().values.stage; }

bool GlobalConfig::init() { return State().init; }

// Assigns into the same object, so references handed out earlier now read the defaults.
void GlobalConfig::Reset() { State() = Published{}; }

}  // namespace Orvane
