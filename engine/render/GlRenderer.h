#pragma once

#include "engine/render/Renderer.h"

#include <memory>

namespace engine {

class Window;

// Draws through OpenGL 3.3 core into a Window. Each frame: the scene is collected (cameras, renderers, lights,
// canvases), every camera draws into its target (opaque meshes, the frame's DebugLines for screen cameras that see
// the default layer, transparent meshes far to near, then its UI), the overlay canvases go on top, then the
// immediate-mode GUI of its ImGuiLayer (made with the renderer, one at a time), and the picture is shown.
// NOTE: the frame is drawn into an off-screen buffer of the screen's size and copied to the window, so that
// ReadScreen reads exactly the last frame whatever the window system does with its buffers.
class GlRenderer final : public Renderer {
public:
    // Figures of the last frame.
    struct Stats {
        int cameras = 0;
        int drawCalls = 0;
        int triangles = 0;
    };

    // The window's context is made current; Failure when the engine's shaders do not build on this driver.
    explicit GlRenderer(Window& window);
    ~GlRenderer() override;

    void RenderFrame() override;
    bool ReadScreen(PixelBuffer& out) override;
    bool ReadTexture(const RenderTexture& texture, PixelBuffer& out) override;

    const Stats& LastFrame() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
