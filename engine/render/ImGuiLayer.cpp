#include "engine/render/ImGuiLayer.h"

#include "engine/base/Failure.h"
#include "engine/base/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Window.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cstdarg>
#include <cstdio>
#include <exception>
#include <filesystem>

namespace engine {

namespace {

// Reports what ImGui had to close for a GUI callback that left a window or a child open (a failure mid-way).
void LogRecovery(void*, const char* fmt, ...) {
    char text[256];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    Log::Warning("imgui: {}", text);
}

}  // namespace

ImGuiLayer::ImGuiLayer(Window& window) : window_(window) {
    if (current_ != nullptr) throw Failure("imgui: a layer exists already (one window draws ImGui at a time)");
    window_.MakeCurrent();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // developer panels place themselves; nothing is saved between runs
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    // The panels show the game's own texts, which are Chinese: the default font with its common glyphs, else
    // ImGui's built-in one (ASCII only).
    if (const std::filesystem::path font = FontLibrary::Global().Resolve(""); !font.empty())
        io.Fonts->AddFontFromFileTTF(font.c_str(), 16.0f, nullptr, io.Fonts->GetGlyphRangesChineseSimplifiedCommon());
    if (!ImGui_ImplSDL2_InitForOpenGL(window_.Handle(), window_.GlContext())) {
        ImGui::DestroyContext(context_);
        throw Failure("imgui: the SDL2 back end did not start");
    }
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext(context_);
        throw Failure("imgui: the OpenGL 3 back end did not start");
    }
    current_ = this;
    id_ = ++made_;
    window_.EventTap([this](const SDL_Event& event) { ProcessEvent(event); });
    NewFrame();
}

ImGuiLayer::~ImGuiLayer() {
    window_.EventTap({});
    window_.MakeCurrent();
    ImGui::SetCurrentContext(context_);
    if (frameOpen_) CloseFrame(false);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context_);
    current_ = nullptr;
}

void ImGuiLayer::NewFrame() {
    ImGui::SetCurrentContext(context_);
    if (frameOpen_) CloseFrame(false);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    frameOpen_ = true;
}

void ImGuiLayer::Draw() {
    if (!frameOpen_) return;
    ImGui::SetCurrentContext(context_);
    CloseFrame(true);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void ImGuiLayer::CloseFrame(bool render) {
    try {
        FrameEnding.Raise();
    } catch (...) {
        Log::Exception(std::current_exception());
    }
    // ImGui asserts on a frame that ends with windows still open; whatever a failing callback left open is closed.
    ImGui::ErrorCheckEndFrameRecover(LogRecovery);
    if (render)
        ImGui::Render();
    else
        ImGui::EndFrame();
    frameOpen_ = false;
}

void ImGuiLayer::ProcessEvent(const SDL_Event& event) {
    ImGui::SetCurrentContext(context_);
    ImGui_ImplSDL2_ProcessEvent(&event);
}

}  // namespace engine
