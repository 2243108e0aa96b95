// Cost of the headless UI per frame: a screen of 300 images and 100 texts laid out (grids, a vertical list, a size
// fitter), raycast and turned into a draw list; whole frames with nothing changed and with one text changed; with a
// check that a steady frame allocates nothing.
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "bench/support/CountingAllocator.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

using bench::allocations;

namespace {

using namespace engine;

RectTransform& MakeRect(const std::string& name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax,
                        Vector2 position, Vector2 size) {
    Ref<SceneObject> object = SceneObject::CreateWith<RectTransform>(name, Ref<Transform>(parent));
    auto& rect = static_cast<RectTransform&>(object->GetTransform());
    rect.Place(anchorMin, anchorMax, position, size);
    return rect;
}

// The screen: ten panels of 30 buttons with icons in grids under masks, and a list of 100 labels.
// With a second canvas, the list of labels is a canvas of its own, as a HUD beside a page.
struct Screen {
    explicit Screen(bool listCanvas = false) {
        Ref<SceneObject> root = SceneObject::CreateWith<RectTransform>("Canvas");
        Ref<CanvasScaler> scaler = root->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1334, 750};
        scaler->matchWidthOrHeight = 1;
        root->AddComponent<Canvas>();
        root->AddComponent<GraphicRaycaster>();
        Transform& canvas = root->GetTransform();
        for (int p = 0; p < 10; ++p) {
            RectTransform& panel = MakeRect("Panel" + std::to_string(p), canvas, {0, 0}, {0, 0},
                                            {70.0f + 120.0f * float(p), 375}, {110, 700});
            panel.Owner().AddComponent<RectMask2D>();
            Ref<GridLayoutGroup> grid = panel.Owner().AddComponent<GridLayoutGroup>();
            grid->cellSize = {50, 40};
            grid->spacing = {4, 4};
            for (int i = 0; i < 30; ++i) {
                RectTransform& cell = MakeRect("Cell", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {10, 10});
                Ref<Image> image = cell.Owner().AddComponent<Image>();
                image->type = (i % 3 == 0) ? ImageType::Filled : ImageType::Simple;
                image->fillAmount = 0.6f;
                cell.Owner().AddComponent<Button>()->targetGraphic = Ref<Graphic>(*image);
            }
        }
        Transform* listParent = &canvas;
        if (listCanvas) {
            Ref<SceneObject> hud = SceneObject::CreateWith<RectTransform>("Hud");
            hud->AddComponent<Canvas>()->sortingOrder = 1;
            hud->AddComponent<GraphicRaycaster>();
            listParent = &hud->GetTransform();
        }
        RectTransform& list = MakeRect("List", *listParent, {1, 0}, {1, 1}, {-60, 0}, {100, 0});
        Ref<VerticalLayoutGroup> column = list.Owner().AddComponent<VerticalLayoutGroup>();
        column->childControlHeight = true;
        column->childForceExpandHeight = false;
        for (int i = 0; i < 100; ++i) {
            RectTransform& label = MakeRect("Label", list, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 10});
            Ref<Text> text = label.Owner().AddComponent<Text>();
            text->text =
                i % 2 ? "金币 <color=#ffcc00>" + std::to_string(i) + "</color>" : "第" + std::to_string(i) + "关";
            text->fontSize = 6;
            texts.push_back(text);
        }
        events = SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    }
    Ref<EventSystem> events;
    std::vector<Ref<Text>> texts;
};

void Warm(Engine& engine) {
    engine.Step(1.0 / 60.0);
    engine.Step(1.0 / 60.0);
}

void Report(benchmark::State& state, long long before) {
    state.counters["allocs/iter"] =
        benchmark::Counter(double(allocations.load() - before) / double(state.iterations()));
}

void BM_UiLayout(benchmark::State& state) {
    LogCapture log;
    Engine engine;
    Screen screen;
    Warm(engine);
    long long before = allocations.load();
    for (auto _ : state) Canvas::ForceUpdateCanvases();
    Report(state, before);
}

void BM_UiRaycast(benchmark::State& state) {
    LogCapture log;
    Engine engine;
    Screen screen;
    Warm(engine);
    std::vector<RaycastResult> hits;
    screen.events->RaycastAll({100, 400}, hits);
    long long before = allocations.load();
    for (auto _ : state) {
        screen.events->RaycastAll({100, 400}, hits);  // lays out, then tests every graphic
        benchmark::DoNotOptimize(hits.data());
    }
    Report(state, before);
}

void BM_UiDrawList(benchmark::State& state) {
    LogCapture log;
    Engine engine;
    Screen screen;
    Warm(engine);
    UiDrawList list;
    list.Build();
    long long before = allocations.load();
    for (auto _ : state) {
        list.Build();
        benchmark::DoNotOptimize(list.Vertices().data());
    }
    Report(state, before);
}

// One frame as the game runs it headless: a tap handled by the event system (its layout and two raycasts), then
// the draw list the renderer would take.
void BM_UiFrameWithTap(benchmark::State& state) {
    LogCapture log;
    Engine engine;
    Screen screen;
    Warm(engine);
    UiDrawList list;
    list.Build();
    screen.events->Tap({100, 400});
    long long before = allocations.load();
    for (auto _ : state) {
        screen.events->PointerDown({100, 400});
        screen.events->PointerUp({100, 400});
        engine.Step(1.0 / 60.0);
        list.Build();
    }
    Report(state, before);
}

// A whole frame of the engine with the screen up and nothing changed: no input, no new values.
void BM_UiFrameNoChange(benchmark::State& state) {
    LogCapture log;
    Engine engine;
    Screen screen;
    Warm(engine);
    long long before = allocations.load();
    for (auto _ : state) engine.Step(1.0 / 60.0);
    Report(state, before);
}

// A whole frame in which one label of the list (a canvas of its own) changes its text; the page's canvas is not.
void BM_UiFrameOneTextChanged(benchmark::State& state) {
    LogCapture log;
    Engine engine;
    Screen screen(true);
    Warm(engine);
    const std::string values[2] = {"金币 <color=#ffcc00>12</color>", "金币 <color=#ffcc00>1234</color>"};
    int round = 0;
    for (auto _ : state) {
        screen.texts[7]->text = values[++round % 2];
        engine.Step(1.0 / 60.0);
    }
}

BENCHMARK(BM_UiFrameNoChange)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiFrameOneTextChanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiLayout)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiRaycast)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiDrawList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiFrameWithTap)->Unit(benchmark::kMicrosecond);

}  // namespace
