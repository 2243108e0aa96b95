// Costs of persisted reactive values: building, reading and writing 1,000 of them, as the saved player data and
// the card and role records do, on an in-memory preference store.
#include "framework/core/storage/ObservableLS.h"

#include "framework/core/storage/LocalStorageStore.h"
#include "engine/base/Log.h"
#include "engine/prefs/PrefStore.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kCount = 1000;

// Names shaped like the saved game's: a type name, an id and a member.
std::vector<std::string> Names(const char* member) {
    std::vector<std::string> names;
    for (int i = 0; i < kCount; ++i) names.push_back("Orvane.Data.Role.MyData." + std::to_string(i) + "." + member);
    return names;
}

struct Values {
    std::unique_ptr<engine::PrefStore> store = engine::PrefStore::Open({.file = {}, .inMemory = true});
    LocalStorageStoreScope scope{*store};
    std::vector<std::unique_ptr<ObservableLSInt>> ints;
    std::vector<std::unique_ptr<ObservableLSString>> strings;
    int64_t heard = 0;

    // Each value with one handler, as a view listening to the data.
    Values() {
        for (const std::string& name : Names("lv")) {
            ints.push_back(std::make_unique<ObservableLSInt>(name, 1));
            ints.back()->On(IListenable<int32_t>::Handler([this](const int32_t&, const int32_t&) { ++heard; }));
        }
        for (const std::string& name : Names("skin"))
            strings.push_back(std::make_unique<ObservableLSString>(name, "Default"));
    }
};

// Building 1,000 integers over keys the store already holds (a later start of the game).
void BM_Build1000StoredInts(benchmark::State& state) {
    Values values;
    const std::vector<std::string> names = Names("lv");
    for (auto _ : state) {
        std::vector<std::unique_ptr<ObservableLSInt>> built;
        built.reserve(kCount);
        for (const std::string& name : names) built.push_back(std::make_unique<ObservableLSInt>(name, 1));
        benchmark::DoNotOptimize(built.back()->Value());
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}

// Reading 1,000 integers: served from memory.
void BM_Read1000Ints(benchmark::State& state) {
    Values values;
    for (auto _ : state) {
        int64_t sum = 0;
        for (const auto& value : values.ints) sum += value->Value();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}

// Writing a new value into each of 1,000 integers: compare, one handler, one store write.
void BM_Write1000Ints(benchmark::State& state) {
    Values values;
    int32_t round = 1;
    for (auto _ : state) {
        ++round;
        for (const auto& value : values.ints) value->Set(round);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
    if (values.heard != static_cast<int64_t>(state.iterations()) * kCount) state.SkipWithError("handlers missed");
}

// Writing the value each already holds, as a per-frame refresh does: one comparison each, no handler.
void BM_RewriteSame1000Ints(benchmark::State& state) {
    Values values;
    for (auto _ : state)
        for (const auto& value : values.ints) value->Set(1);
    state.SetItemsProcessed(state.iterations() * kCount);
}

// Writing a new text into each of 1,000 strings (skin names).
void BM_Write1000Strings(benchmark::State& state) {
    Values values;
    const std::string skins[2] = {"Skin_Hunter_02", "Skin_Escaper_11"};
    int round = 0;
    for (auto _ : state) {
        const std::string& skin = skins[++round % 2];
        for (const auto& value : values.strings) value->Set(skin);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}

}  // namespace

BENCHMARK(BM_Build1000StoredInts)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Read1000Ints)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Write1000Ints)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RewriteSame1000Ints)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Write1000Strings)->Unit(benchmark::kMicrosecond);
