// The game's executable. Its command line and engine boot are filled in by the foundation work.
#include "engine/core/Log.h"

int main() {
    engine::Log::Info("orvane: nothing to run yet");
    return 0;
}
