// The window side of the executable: --screenshot, and the renderer a run draws with.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
class Renderer;
class Window;
}  // namespace engine

// Takes "FLAG VALUE" or "FLAG=VALUE" out of args, so that the launch options never see it. error says what is
// wrong (no value: "FLAG needs what", given twice) and is empty otherwise.
std::optional<std::string> TakeValueFlag(std::vector<std::string_view>& args, std::string_view flag,
                                         std::string_view what, std::string& error);
// Takes "--screenshot FILE" or "--screenshot=FILE" out of args, so that the launch options never see it. error
// says what is wrong (no file, given twice) and is empty otherwise.
std::optional<std::filesystem::path> TakeScreenshotFlag(std::vector<std::string_view>& args, std::string& error);

// What draws a run: a window with the OpenGL renderer, or the null renderer of a headless run. Attached to the
// engine while it lives; destroy it before the engine.
class Display {
public:
    // windowed: open a window (hidden: one that is not shown, for screenshots); when it can not be opened the
    // reason is logged and the run falls back to headless.
    Display(engine::Engine& engine, bool windowed, bool hidden = false);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    bool Windowed() const { return window_ != nullptr; }
    // Writes the last frame as a PNG; false (logged) when nothing was drawn.
    bool SaveScreenshot(const std::filesystem::path& file);

private:
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::Renderer> renderer_;
};
