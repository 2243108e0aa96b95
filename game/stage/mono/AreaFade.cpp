/*
 * Walks the object tree from the area down and starts one linear alpha tween for each renderer it
 * finds.
 */
#include "game/stage/mono/AreaFade.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderComponent.h"
#include "engine/tween/Tweens.h"

#include <memory>

namespace Orvane::PlayStage::Mono {

namespace {

void FadeAll(engine::SceneObject& object, float seconds) {
    for (const engine::Ref<engine::RenderComponent>& renderer : object.GetComponents<engine::RenderComponent>()) {
        // The tween's getter and setter share ownership of the material, so it exists as long as
        // they do.
        const std::shared_ptr<engine::Material> material = renderer->GetMaterial();
        engine::Tweens::Fade(
            *renderer, [material] { return material->color; }, [material](engine::Color c) { material->color = c; }, 0,
            seconds)
            .SetEase(engine::Ease::Linear);
    }
    engine::Transform& t = object.GetTransform();
    // The recursion starts the deeper fades in the same call, with the same duration.
    for (std::size_t i = 0; i < t.ChildCount(); ++i) FadeAll(t.Child(i)->Owner(), seconds);
}

}  // namespace

void AreaFade::Start() { FadeAll(Owner(), fadeTime); }

}  // namespace Orvane::PlayStage::Mono
