#pragma once

#include "engine/core/FrameHooks.h"
#include "engine/render/PixelBuffer.h"

#include <cstdint>
#include <filesystem>

namespace engine {

class Engine;
class RenderTexture;

// Draws the running scenes once a frame: every camera, then the overlay canvases. GlRenderer draws through OpenGL
// into a window; NullRenderer draws nothing, for headless runs. Game code never depends on which one runs: cameras,
// materials and UI behave the same, only the pixels differ.
// - Attach hooks RenderFrame into the engine's Render point (after the late updates); Detach or the destructor
//   removes the hook.
// - Current() is the renderer attached last, while it stays attached (none after it detaches).
// - While any renderer lives, pictures load with their pixels (TextureLoader: Texture::Load and so Sprite::Load
//   give Texture2D) and texts measure through their fonts (Text::SetMeasurer), so layout is the same whichever
//   renderer runs; the UI's headless stand-ins come back when the last renderer goes.
class Renderer {
public:
    Renderer();
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // --- the frame loop ---
    // Usage when already attached.
    void Attach(Engine& engine);
    void Detach();
    bool Attached() const { return engine_ != nullptr; }
    static Renderer* Current() { return current_; }

    // --- drawing ---
    // Draws one frame of the current engine's scenes and shows it.
    virtual void RenderFrame() = 0;
    std::uint64_t FramesDrawn() const { return framesDrawn_; }
    // True when frames end up as pixels someone sees or reads: what is worth decoding a video for.
    virtual bool DrawsPixels() const { return true; }

    // --- reading back ---
    // The screen as the last frame left it; false when this renderer keeps no pixels.
    virtual bool ReadScreen(PixelBuffer& out) = 0;
    // What cameras last drew into texture; false when this renderer keeps no pixels or never drew it.
    virtual bool ReadTexture(const RenderTexture& texture, PixelBuffer& out) = 0;
    // Writes the screen as a PNG file; false, with an error in the log, when there are no pixels or the file can
    // not be written.
    bool SaveScreenshot(const std::filesystem::path& file);

protected:
    void CountFrame() { ++framesDrawn_; }

private:
    static inline Renderer* current_ = nullptr;

    Engine* engine_ = nullptr;
    HookId hook_ = 0;
    std::uint64_t framesDrawn_ = 0;
};

// Draws nothing: a headless run's renderer. The screen keeps the size it is given, so layout and screen-point
// maths work as in a window of that size.
class NullRenderer final : public Renderer {
public:
    // InvalidArgument unless both are at least 1.
    explicit NullRenderer(int screenWidth = 1334, int screenHeight = 750);

    // Empties the frame's debug lines, which nothing here draws.
    void RenderFrame() override;
    bool ReadScreen(PixelBuffer&) override { return false; }
    bool ReadTexture(const RenderTexture&, PixelBuffer&) override { return false; }
    bool DrawsPixels() const override { return false; }
};

}  // namespace engine
