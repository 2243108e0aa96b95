#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Orvane::UI {

// The player of the collection's guide clips, as the item-card panel uses it: load a clip by path, stop, unload,
// and an end event. The stand-in installed by default only logs what it is asked; a real player replaces it
// through Install.
class GuideVideo {
public:
    virtual ~GuideVideo() = default;

    virtual void Load(const std::string& path);
    virtual void Stop();
    virtual void Unload();
    std::function<void()> onEnd;  // run when a clip has played to its end

    // The player in use; the logging stand-in until one is installed.
    static GuideVideo& Current();
    // Installs player (none puts the stand-in back).
    static void Install(std::unique_ptr<GuideVideo> player);
};

}  // namespace Orvane::UI
