#pragma once

#include "engine/render/Texture2D.h"

namespace engine {

// A texture that cameras draw into: its pixels live with the renderer only (Pixels() stays empty), and
// Renderer::ReadTexture reads them back.
class RenderTexture final : public Texture2D {
public:
    // InvalidArgument unless both sides are 1 to 8192 and depthBits is 0, 16 or 24.
    RenderTexture(int width, int height, int depthBits = 24);

    int DepthBits() const { return depthBits_; }

private:
    int depthBits_;
};

}  // namespace engine
