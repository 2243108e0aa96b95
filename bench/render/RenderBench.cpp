// One frame of a UI with 300 images and 100 texts, drawn through OpenGL under Mesa's software renderer
// (LIBGL_ALWAYS_SOFTWARE=1) into a hidden 1334 x 750 window on $DISPLAY or an Xvfb server the benchmark starts.
// A frame is the engine's step: the UI's layout and draw list, text layout, the upload of the UI geometry, the
// draw calls, the copy to the window and the swap, finished with glFinish so that the software renderer's work
// is counted. The C++ allocations of a steady frame are counted too (operator new; the driver's own malloc calls
// are not).
#include "tests/engine/render/VirtualDisplay.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "bench/support/CountingAllocator.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

using bench::allocations;

namespace {

using namespace engine;

constexpr const char* kLabels[] = {"开始游戏", "道具卡", "角色皮肤", "宝箱奖励", "设置", "排行榜", "每日任务", "商店"};

Ref<SceneObject> Child(const std::string& name, Transform& parent, Vector2 position, Vector2 size) {
    Ref<SceneObject> object = SceneObject::CreateWith<RectTransform>(name, Ref<Transform>(parent));
    static_cast<RectTransform&>(object->GetTransform()).Place({0, 1}, {0, 1}, position, size);
    return object;
}

void BuildUi() {
    Ref<SceneObject> canvasObject = SceneObject::CreateWith<RectTransform>("Canvas");
    Ref<CanvasScaler> scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1334, 750};
    scaler->matchWidthOrHeight = 1;
    canvasObject->AddComponent<Canvas>();
    Transform& root = canvasObject->GetTransform();
    // A 64 x 64 picture for half of the images, so that textured and plain quads mix as in the game's screens.
    PixelBuffer pixels(64, 64, {255, 255, 255, 255});
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) pixels.At(x, y) = Color32(std::uint8_t(x * 4), std::uint8_t(y * 4), 128, 255);
    auto sprite = Sprite::Create(std::make_shared<Texture2D>(std::move(pixels)), "bench");
    for (int i = 0; i < 300; ++i) {
        const float x = 10 + float(i % 20) * 66, y = -10 - float(i / 20) * 48;
        Ref<Image> image = Child("Image" + std::to_string(i), root, {x + 30, y - 20}, {60, 40})->AddComponent<Image>();
        image->color = Color(float(i % 7) / 7, float(i % 5) / 5, float(i % 3) / 3, i % 4 == 0 ? 0.6f : 1.0f);
        if (i % 2 == 0) image->sprite = sprite;
        if (i % 10 == 0) {
            image->type = ImageType::Filled;
            image->fillAmount = 0.35f;
        }
    }
    for (int i = 0; i < 100; ++i) {
        const float x = 10 + float(i % 10) * 132, y = -10 - float(i / 10) * 72;
        Ref<Text> text = Child("Text" + std::to_string(i), root, {x + 60, y - 20}, {120, 40})->AddComponent<Text>();
        text->text = std::string(kLabels[i % 8]) + std::to_string(i);
        text->fontSize = 24;
        text->color = Color::white;
        text->alignment = TextAnchor::MiddleCenter;
    }
}

void BM_UiFrameSoftwareGl(benchmark::State& state) {
    std::string reason;
    if (!testing::VirtualDisplay::Ensure(reason, false)) {
        state.SkipWithError(reason.c_str());
        return;
    }
    Engine engine;
    Window window({.title = "bench", .hidden = true, .vsync = false});
    GlRenderer renderer(window);
    renderer.Attach(engine);
    BuildUi();
    engine.Step(1.0 / 60);  // glyphs rasterised, pictures uploaded: the steady frames follow
    glFinish();
    const long long before = allocations.load();
    for (auto _ : state) {
        engine.Step(1.0 / 60);
        glFinish();
    }
    state.counters["allocations_per_frame"] =
        double(allocations.load() - before) / double(std::max<std::int64_t>(state.iterations(), 1));
    state.counters["draw_calls"] = renderer.LastFrame().drawCalls;
    state.counters["triangles"] = renderer.LastFrame().triangles;
    renderer.Detach();
}
BENCHMARK(BM_UiFrameSoftwareGl)->Unit(benchmark::kMillisecond);

}  // namespace
