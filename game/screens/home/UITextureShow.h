#pragma once

#include "game/screens/home/UIModelView.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeName.h"
#include "engine/ui/RawImage.h"

#include <boost/describe/class.hpp>

#include <memory>
#include <string>

namespace Orvane::UI {

// A model view behind the raw image of its object (a render texture of 512 x 512), for screen templates whose
// controls show a model there and hide it. Freed with its object.
class UITextureShow : public engine::Behaviour {
public:
    engine::Ref<engine::RawImage> rawImage;
    std::unique_ptr<UIModelView> mv;

    // Shows the model at path 5 units in front of the view's camera, 1.5 high, turned to face it.
    void TextureShow(const std::string& path);
    void TextureHide();
    // The shown model; none without one.
    engine::Ref<engine::SceneObject> GetModel() const;

    BOOST_DESCRIBE_CLASS(UITextureShow, (engine::Behaviour), (), (), ())

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Ensure();
};

ENGINE_TYPE_NAME(UITextureShow, "Orvane.UI.UITextureShow")

}  // namespace Orvane::UI
