// Costs of the preference store: the end-of-frame commit, reads by the game, and opening at start-up.
#include "engine/prefs/PrefStore.h"

#include "engine/base/Log.h"
#include "bench/support/Percentiles.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::PrefStore;

// A directory of its own on the real file system, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "orvane-prefs-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code error;
        fs::remove_all(path_, error);
    }
    fs::path File() const { return path_ / "prefs.sqlite"; }

private:
    fs::path path_;
};

// Keys shaped like the saved game's: a type name, an id, a member and a kind suffix.
std::vector<std::string> Keys(const char* member, int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back("Orvane.Data.Role.MyData." + std::to_string(i) + "." + member);
    return keys;
}

// A file holding 5,000 int and 5,000 string entries, as after long play.
void FillFile(const fs::path& file) {
    auto store = PrefStore::Open({.file = file});
    for (const std::string& key : Keys("lv_I", 5000)) store->SetInt(key, 3);
    for (const std::string& key : Keys("date_S", 5000)) store->SetString(key, "2024-05-01T12:00:00");
}

// One end-of-frame commit after a frame that changed N entries (the argument), on a file that already holds 10,000;
// every commit is timed on its own, so that the tail shows stalls such as a checkpoint inside a commit. Commits come
// back to back, far more often than frames, so the checkpoint thread often has to hold commits back to let the log
// start over; such a commit leaves its entries to the next one and costs next to nothing. An iteration is one commit
// that wrote: after a held-back one, the loop waits a moment (the rest of a frame) and commits again. The times and
// percentiles are those of the commits that wrote; "deferred" counts the others.
void BM_CommitChangedEntries(benchmark::State& state, int changed) {
    engine::LogCapture log;
    TempDir dir;
    FillFile(dir.File());
    auto store = PrefStore::Open({.file = dir.File()});
    std::vector<std::string> keys = Keys("lv_I", changed);
    bench::Percentiles times(std::size_t(state.max_iterations));
    int32_t round = 0;
    int64_t deferred = 0;
    for (auto _ : state) {
        ++round;
        for (std::size_t i = 0; i < keys.size(); ++i) store->SetInt(keys[i], round + static_cast<int32_t>(i));
        auto start = bench::Percentiles::Clock::now();
        store->Commit();
        auto elapsed = bench::Percentiles::Clock::now() - start;
        while (store->HasPendingChanges()) {
            ++deferred;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            start = bench::Percentiles::Clock::now();
            store->Commit();
            elapsed = bench::Percentiles::Clock::now() - start;
        }
        times.Add(elapsed);
        state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
    }
    times.Report(state);
    state.counters["deferred"] = double(deferred);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keys.size()));
}
BENCHMARK_CAPTURE(BM_CommitChangedEntries, 1, 1)->Iterations(20000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CommitChangedEntries, 100, 100)->Iterations(5000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CommitChangedEntries, 1000, 1000)
    ->Iterations(2000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_GetInt10000(benchmark::State& state) {
    engine::LogCapture log;
    TempDir dir;
    std::vector<std::string> keys = Keys("lv_I", 10000);
    {
        auto store = PrefStore::Open({.file = dir.File()});
        for (const std::string& key : keys) store->SetInt(key, 3);
    }
    auto store = PrefStore::Open({.file = dir.File()});  // read as loaded at start-up
    for (auto _ : state) {
        int64_t sum = 0;
        for (const std::string& key : keys) sum += store->GetInt(key);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keys.size()));
}
BENCHMARK(BM_GetInt10000)->Unit(benchmark::kMicrosecond);

void BM_GetString10000(benchmark::State& state) {
    engine::LogCapture log;
    TempDir dir;
    std::vector<std::string> keys = Keys("date_S", 10000);
    {
        auto store = PrefStore::Open({.file = dir.File()});
        for (const std::string& key : keys) store->SetString(key, "2024-05-01T12:00:00");
    }
    auto store = PrefStore::Open({.file = dir.File()});
    for (auto _ : state) {
        std::size_t bytes = 0;
        for (const std::string& key : keys) bytes += store->GetString(key).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keys.size()));
}
BENCHMARK(BM_GetString10000)->Unit(benchmark::kMicrosecond);

// Start-up: open, integrity check and load of 10,000 entries.
void BM_Open10000Entries(benchmark::State& state) {
    engine::LogCapture log;
    TempDir dir;
    FillFile(dir.File());
    for (auto _ : state) {
        auto store = PrefStore::Open({.file = dir.File()});
        benchmark::DoNotOptimize(store.get());
    }
}
BENCHMARK(BM_Open10000Entries)->Unit(benchmark::kMillisecond);

}  // namespace
