#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeName.h"
#include "engine/ui/Slider.h"

#include <boost/describe.hpp>

namespace Orvane::PlayStage {

// The progress bar of a read: over a readable object, and over a role's head ("Read"). The readable drives it;
// the panel only shows.
// - readRoot is shown while a read runs; sld shows the progress 0 to 1.
// - Variants show the state of their object on an icon and unsubscribe from it when they are destroyed.
class ReadablePanel : public engine::Behaviour {
public:
    engine::Ref<engine::Slider> sld;
    engine::Ref<engine::SceneObject> readRoot;

    // Hides readRoot and tilts the panel 45 degrees about the world x axis, facing the stage camera.
    virtual void OnInit();
    virtual void OnStartRead();
    virtual void OnReadFinish();
    virtual void OnReadCancle();
    // Shows pcs (0 to 1) on the slider.
    void ShowProcess(float pcs);

    BOOST_DESCRIBE_CLASS(ReadablePanel, (engine::Behaviour), (sld, readRoot), (), ())

protected:
    void ShowRoot(bool isOn);
};
ENGINE_TYPE_NAME(ReadablePanel, "Orvane.PlayStage.ReadablePanel")

}  // namespace Orvane::PlayStage
