#pragma once

namespace engine {
class PrefStore;
}

// The preference store that every persisted value of the framework reads and writes.
// - Persisted values look the store up at each read of the store and each write, never keeping it, so a store
//   that goes away (the engine shutting down, a test ending) leaves nothing dangling behind.
// - Main thread only.

// The store in use: the one installed with UseLocalStorageStore, else the engine's. Throws Usage when there is
// neither.
engine::PrefStore& LocalStorageStore();

// Routes persisted values to store (null: back to the engine's) and returns the store installed before. For
// tests and tools; the store must outlive its use.
engine::PrefStore* UseLocalStorageStore(engine::PrefStore* store);

// Installs a store for the life of the scope, then puts the previous one back.
class LocalStorageStoreScope {
public:
    explicit LocalStorageStoreScope(engine::PrefStore& store) : previous_(UseLocalStorageStore(&store)) {}
    ~LocalStorageStoreScope() { UseLocalStorageStore(previous_); }
    LocalStorageStoreScope(const LocalStorageStoreScope&) = delete;
    LocalStorageStoreScope& operator=(const LocalStorageStoreScope&) = delete;

private:
    engine::PrefStore* previous_;
};
