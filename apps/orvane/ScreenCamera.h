// --camera NAME: one camera of the scene draws the whole screen, for looking at a level through a camera that
// normally draws a corner (the mini-map) or is switched off by the scene.
#pragma once

#include "engine/core/FrameHooks.h"

#include <string>

namespace engine {
class Engine;
}

class ScreenCamera {
public:
    // Finds the camera on the first object named name in the active scene (inactive objects included); false when
    // there is none, and nothing is changed.
    bool Choose(engine::Engine& engine, const std::string& name);
    // Removes the hook; the cameras stay as the last frame left them.
    ~ScreenCamera();

private:
    engine::Engine* engine_ = nullptr;
    engine::HookId hook_ = 0;
};
