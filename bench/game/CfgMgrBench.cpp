// The start-up check of the shipped configuration, whole, and the part of it that reads the text for keys given twice
// in one object (a second pass over the text besides the parse).
#include "game/shell/config/CfgMgr.h"

#include "engine/reflect/JsonDuplicateKeys.h"
#include "engine/res/Resources.h"

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

namespace {

std::string ShippedConfig() {
    engine::Ref<engine::TextAsset> asset = engine::Resources::LoadText(Orvane::CfgMgr::kPath);
    if (!asset) throw std::runtime_error("no shipped configuration");
    return asset->Text();
}

void BM_ValidateShippedConfig(benchmark::State& state) {
    const std::string text = ShippedConfig();
    for (auto _ : state) benchmark::DoNotOptimize(Orvane::CfgMgr::Validate(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ValidateShippedConfig);

void BM_DuplicateKeyScanOfShippedConfig(benchmark::State& state) {
    const std::string text = ShippedConfig();
    for (auto _ : state) benchmark::DoNotOptimize(engine::JsonDuplicateKeys(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_DuplicateKeyScanOfShippedConfig);

}  // namespace
