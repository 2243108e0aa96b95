#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Failure.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"

namespace engine {

Renderer::~Renderer() { Detach(); }

void Renderer::Attach(Engine& engine) {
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

NullRenderer::NullRenderer(int screenWidth, int screenHeight) { Screen::Size(screenWidth, screenHeight); }

}  // namespace engine
