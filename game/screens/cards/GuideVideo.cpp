/*
 * Holds the guide-clip player in use, with a default that only logs its calls. Current creates
 * that default whenever none is held.
 */
#include "game/screens/cards/GuideVideo.h"

#include "engine/base/Log.h"

namespace Orvane::UI {

namespace {

std::unique_ptr<GuideVideo>& Installed() {
    static std::unique_ptr<GuideVideo> player;
    return player;
}

}  // namespace

void GuideVideo::Load(const std::string& path, engine::Ref<engine::RawImage>) {
    engine::Log::Info("guide video: load [" + path + "] (no player)");
}
void GuideVideo::Stop() { engine::Log::Info("guide video: stop (no player)"); }
void GuideVideo::Unload() { engine::Log::Info("guide video: unload (no player)"); }

GuideVideo& GuideVideo::Current() {
    std::unique_ptr<GuideVideo>& player = Installed();
    if (!player) player = std::make_unique<GuideVideo>();
    return *player;
}

// Destroys the player held before, together with its onEnd, so references from Current must not
// outlive this call.
void GuideVideo::Install(std::unique_ptr<GuideVideo> player) { Installed() = std::move(player); }

}  // namespace Orvane::UI
