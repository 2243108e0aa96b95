#include "engine/render/RenderComponent.h"

namespace engine {

const std::shared_ptr<Material>& RenderComponent::DefaultMaterial() {
    static const std::shared_ptr<Material> material = std::make_shared<Material>();
    return material;
}

const std::shared_ptr<Material>& RenderComponent::GetMaterial() {
    // A clone has copied sharedMaterial but not own_, so it starts sharing and makes its own copy on demand too.
    if (!own_ || own_ != sharedMaterial) {
        own_ = std::make_shared<Material>(sharedMaterial ? *sharedMaterial : *DefaultMaterial());
        sharedMaterial = own_;
    }
    return own_;
}

void RenderComponent::SetMaterial(std::shared_ptr<Material> material) {
    sharedMaterial = std::move(material);
    own_ = nullptr;
}

const Material& RenderComponent::DrawnMaterial() const { return sharedMaterial ? *sharedMaterial : *DefaultMaterial(); }

}  // namespace engine
