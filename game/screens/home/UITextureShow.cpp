/*
 * Shows a model in a raw image through a view made on first need, so a show request may come
 * before Start.
 */
#include "game/screens/home/UITextureShow.h"

#include "engine/core/SceneObject.h"

namespace Orvane::UI {

namespace {

constexpr int kTextureSize = 512;

}  // namespace

void UITextureShow::Ensure() {
    if (!rawImage) rawImage = Owner().GetComponent<engine::RawImage>();
    // Kept across calls: repeated shows reuse one view.
    if (!mv) mv = std::make_unique<UIModelView>(rawImage, ViewMode::RenderBufferMode, kTextureSize, kTextureSize);
}

void UITextureShow::Start() { Ensure(); }

void UITextureShow::TextureShow(const std::string& path) {
    Ensure();
    mv->SetModel(path, 1.5f, 5, 180);
    mv->Show();
    // SetScreenRect can replace the view's texture, so the image takes the current one at each
    // show.
    if (rawImage) rawImage->texture = mv->RenderTarget();
}

void UITextureShow::TextureHide() {
    if (mv) mv->Hide();
}

engine::Ref<engine::SceneObject> UITextureShow::GetModel() const {
    return mv ? mv->Model() : engine::Ref<engine::SceneObject>();
}

void UITextureShow::OnDestroy() {
    if (mv) mv->Free();
}

}  // namespace Orvane::UI
