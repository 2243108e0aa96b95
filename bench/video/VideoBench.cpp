// Decoding a guide clip into its raw image: the cost of one clip frame (demux, decode, convert to RGBA) through
// the video player, as frames a second against the clip's own rate, with the median, p99 and worst frame, and the
// heap allocations of a steady frame (every allocation of the process is counted, so FFmpeg's own per packet too).
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/video/VideoPlayer.h"
#include "bench/support/CountingAllocator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

using bench::allocations;

namespace {

using namespace engine;

// Draws nothing but counts as showing pixels, so that the player decodes as it does in a window.
class PixelsRenderer final : public Renderer {
public:
    void RenderFrame() override { CountFrame(); }
    bool ReadScreen(PixelBuffer&) override { return false; }
    bool ReadTexture(const RenderTexture&, PixelBuffer&) override { return false; }
};

void BM_GuideClipFrames(benchmark::State& state, const std::string& clip) {
    LogCapture log;
    Engine engine;
    PixelsRenderer renderer;
    renderer.Attach(engine);
    Ref<SceneObject> object = SceneObject::CreateWith<RectTransform>("VideoRoot");
    object->AddComponent<RawImage>();
    Ref<VideoPlayer> player = object->AddComponent<VideoPlayer>();
    player->loop = true;
    if (!player->Load(clip)) {
        state.SkipWithError(("no clip " + clip).c_str());
        return;
    }
    const double rate = player->FrameRate();
    const double step = 1.0 / rate;  // one frame of the clip per engine frame
    engine.Step(step);
    std::vector<double> micros;
    micros.reserve(1 << 16);
    long long allocs = 0;
    for (auto _ : state) {
        const long long before = allocations.load();
        const auto start = std::chrono::steady_clock::now();
        engine.Step(step);
        const auto end = std::chrono::steady_clock::now();
        // The frame that loops back to the start seeks; it is counted in the times, not in the steady allocations.
        if (player->Time() >= step) allocs += allocations.load() - before;
        if (micros.size() < micros.capacity())
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) { return micros[std::min(micros.size() - 1, std::size_t(q * double(micros.size())))]; };
    state.counters["clip_fps"] = rate;
    state.counters["p50_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
    state.counters["x_realtime"] = 1e6 / at(0.5) / rate;
    state.counters["allocs/frame"] = benchmark::Counter(double(allocs) / double(state.iterations()));
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_CAPTURE(BM_GuideClipFrames, card_1001, std::string("GuideVideo/1001.mp4"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GuideClipFrames, stage_guide, std::string("GuideVideo/StageGuide.mp4"))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
