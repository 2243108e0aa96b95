/*
 * Ties a renderer to an engine's frame loop and keeps the texture loader and text measurer
 * installed while at least one renderer lives. Attach stores the engine together with the hook it
 * adds, and Detach, which the destructor also calls, undoes both. Screenshots go from the
 * renderer's own ReadScreen to WritePng.
 */
#include "engine/render/Renderer.h"

#include "engine/base/Failure.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/render/DebugLines.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextureLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/Texture.h"
#include "engine/ui/UiScreen.h"

#include <vector>

namespace engine {

namespace {

int renderers = 0;  // renderers alive, which keep the loaders below installed

// The static lists keep their memory between calls, so they must be cleared first. Runs are
// gathered in white because color plays no part in measuring.
Vector2 MeasureWithFonts(const Text& text, float wrapWidth) {
    static std::vector<TextRun> runs;
    static std::vector<GlyphRun> glyphRuns;
    static TextLayout layout(FontLibrary::Global());
    runs.clear();
    glyphRuns.clear();
    text.AppendRuns(runs, Color::white);
    for (const TextRun& run : runs) glyphRuns.push_back({run.text, run.color, run.fontSize, run.bold, run.italic});
    return layout.Measure(glyphRuns, text.font, wrapWidth, text.lineSpacing);
}

void InstallLoaders() {
    Texture::SetLoader(
        [](std::string_view path) -> std::shared_ptr<const Texture> { return TextureLoader::Global().Load(path); });
    // Without any font texts keep the UI's estimate rather than measuring as empty.
    if (FontLibrary::Global().Face("", 14)) Text::SetMeasurer(MeasureWithFonts);
}

void RemoveLoaders() {
    Texture::SetLoader({});
    Text::SetMeasurer({});
}

}  // namespace

Renderer::Renderer() {
    if (renderers++ == 0) InstallLoaders();
}

Renderer::~Renderer() {
    // Must come before the object is gone, since the hook's lambda holds this.
    Detach();
    if (--renderers == 0) RemoveLoaders();
}

void Renderer::Attach(Engine& engine) {
    // There is room for one engine and one hook id; a second Attach would lose the id needed to
    // remove the first hook.
    if (engine_) throw Usage("renderer: already attached to an engine; Detach first");
    engine_ = &engine;
    hook_ = engine.AddHook(HookPoint::Render, [this] { RenderFrame(); });
    current_ = this;
}

void Renderer::Detach() {
    if (!engine_) return;
    // The engine may have gone first (a test's fixture, a failed start-up): then its hooks went with it.
    if (Engine::Exists() && &Engine::Current() == engine_) engine_->RemoveHook(hook_);
    engine_ = nullptr;
    hook_ = 0;
    // Another renderer may have attached since and become the current one; it stays.
    if (current_ == this) current_ = nullptr;
}

bool Renderer::SaveScreenshot(const std::filesystem::path& file) {
    PixelBuffer pixels;
    if (!ReadScreen(pixels)) {
        Log::Error("renderer: no screen pixels to write to [{}] (a headless run draws none)", file.string());
        return false;
    }
    return WritePng(pixels, file);
}

NullRenderer::NullRenderer(int screenWidth, int screenHeight) { UiScreen::SetSize(screenWidth, screenHeight); }

void NullRenderer::RenderFrame() {
    // The lines are global and not drawn here, so this keeps them from piling up over a headless
    // run.
    DebugLines::Global().Clear();
    CountFrame();
}

}  // namespace engine
