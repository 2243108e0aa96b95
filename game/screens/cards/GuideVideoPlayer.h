#pragma once

#include "game/screens/cards/GuideVideo.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoPlayer.h"

#include <string>

namespace Orvane::UI {

// The collection's guide clips on the engine's video player: the player on the picture's own object (the one its
// template gives, or one added with loop on when the object has none) decodes the clip into the picture at the
// clip's own rate, on game time. Headless the clip lasts its container's length and ends then, decoding nothing.
// - Play follows the player's object: a clip loaded while the picture is hidden starts from its first frame when
//   the picture is shown, and hiding the picture stops it.
// - A clip that does not load (missing, damaged, a refused path) is reported by the player with its path; the
//   picture shows no clip and the next load works as usual.
// - onEnd runs at each end of the clip (at every pass when the player loops).
// Installed once at start-up by the screens' registration.
class GuideVideoPlayer final : public GuideVideo {
public:
    GuideVideoPlayer() = default;
    GuideVideoPlayer(const GuideVideoPlayer&) = delete;
    GuideVideoPlayer& operator=(const GuideVideoPlayer&) = delete;
    ~GuideVideoPlayer() override;

    void Load(const std::string& path, engine::Ref<engine::RawImage> picture) override;
    void Stop() override;
    void Unload() override;

    // The player of the last load; none before the first load or once its object is gone.
    engine::Ref<engine::VideoPlayer> Player() const { return player_; }

private:
    // Takes player as the one Stop and Unload act on, moving the end subscription to it.
    void Follow(const engine::Ref<engine::VideoPlayer>& player);
    void OnClipEnd();
    engine::Event<>::Handler EndHandler();

    engine::Ref<engine::VideoPlayer> player_;
};

}  // namespace Orvane::UI
