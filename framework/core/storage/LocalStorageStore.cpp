/*
 * Picks the preference store afresh at each call: an installed one wins over the running engine's,
 * and having neither throws.
 */
#include "framework/core/storage/LocalStorageStore.h"

#include "engine/base/Failure.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PrefStore.h"

namespace {

// Borrowed, never deleted here; null means the engine's store is used.
engine::PrefStore* installed = nullptr;

}  // namespace

engine::PrefStore& LocalStorageStore() {
    if (installed != nullptr) return *installed;
    if (engine::Engine::Exists()) return engine::Engine::Current().Prefs();
    throw engine::Usage("storage: no preference store: none is installed and no engine is running");
}

engine::PrefStore* UseLocalStorageStore(engine::PrefStore* store) {
    engine::PrefStore* previous = installed;
    installed = store;
    return previous;
}
