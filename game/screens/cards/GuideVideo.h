#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/RawImage.h"

#include <functional>
#include <memory>
#include <string>

namespace Orvane::UI {

// The player of the collection's guide clips, as the item-card panel uses it: load a clip by path onto a raw image,
// stop, unload, and an end event. The stand-in installed by default only logs what it is asked; the screens'
// registration installs the engine's video player (GuideVideoPlayer) in its place.
class GuideVideo {
public:
    virtual ~GuideVideo() = default;

    // Loads the clip at path (a resource path with its extension) to be shown on picture, which may be none.
    virtual void Load(const std::string& path, engine::Ref<engine::RawImage> picture);
    virtual void Stop();
    virtual void Unload();
    std::function<void()> onEnd;  // run when a clip has played to its end

    // The player in use; the logging stand-in until one is installed.
    static GuideVideo& Current();
    // Installs player (none puts the stand-in back).
    static void Install(std::unique_ptr<GuideVideo> player);
};

}  // namespace Orvane::UI
