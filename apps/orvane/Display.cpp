/*
 * Takes flags with a value off the command line and sets up what a run draws with. TakeValueFlag
 * does the parsing, and TakeScreenshotFlag turns its result into a path. Display tries a window
 * with an OpenGL renderer, falls back to the null renderer, and attaches the result to the engine.
 */
#include "Display.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

#include <fmt/format.h>

#include <exception>

std::optional<std::string> TakeValueFlag(std::vector<std::string_view>& args, std::string_view flag,
                                         std::string_view what, std::string& error) {
    std::optional<std::string> taken;
    // The index moves only past arguments that stay, as an erase slides the next one into place i.
    // The scan goes on after a match to notice a second use.
    for (std::size_t i = 0; i < args.size();) {
        const std::string_view arg = args[i];
        std::optional<std::string_view> value;
        std::size_t count = 1;
        if (arg == flag) {
            // An argument starting with -- is taken for another flag, so the value counts as
            // missing; the = form accepts such a value.
            if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
                value = args[i + 1];
                count = 2;
            } else {
                value = std::string_view();
            }
        } else if (arg.starts_with(flag) && arg.size() > flag.size() && arg[flag.size()] == '=') {
            // For --scene (7 characters), --scene=A has its = at index 7 and its value from 8;
            // --scenery stays in args.
            value = arg.substr(flag.size() + 1);
        } else {
            ++i;
            continue;
        }
        if (value->empty()) {
            error = fmt::format("{} needs {}", flag, what);
            return std::nullopt;
        }
        if (taken) {
            error = fmt::format("{} is given twice", flag);
            return std::nullopt;
        }
        taken = std::string(*value);
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                   args.begin() + static_cast<std::ptrdiff_t>(i + count));
    }
    return taken;
}

std::optional<std::filesystem::path> TakeScreenshotFlag(std::vector<std::string_view>& args, std::string& error) {
    std::optional<std::string> file = TakeValueFlag(args, "--screenshot", "a file", error);
    if (!file) return std::nullopt;
    return std::filesystem::path(*file);
}

Display::Display(engine::Engine& engine, bool windowed, bool hidden) {
    if (windowed) {
        try {
            window_ = std::make_unique<engine::Window>(engine::WindowOptions{.hidden = hidden});
            renderer_ = std::make_unique<engine::GlRenderer>(*window_);
        } catch (const std::exception& e) {
            engine::Log::Exception(e);
            engine::Log::Error("orvane: no window, so this run is headless");
            // window_ is already set when it was the renderer's constructor that threw; clearing
            // it makes Windowed() report false.
            renderer_.reset();
            window_.reset();
        }
    }
    if (!renderer_) renderer_ = std::make_unique<engine::NullRenderer>();
    renderer_->Attach(engine);
    // After the renderer, so that events are read once the frame is drawn.
    if (window_) window_->Attach(engine);
}

Display::~Display() {
    // The renderer was built on *window_, so it goes first.
    renderer_.reset();
    window_.reset();
}

bool Display::SaveScreenshot(const std::filesystem::path& file) { return renderer_->SaveScreenshot(file); }
