#include "game/screens/cards/GuideVideoPlayer.h"

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/res/ResourcePath.h"

#include <functional>

namespace Orvane::UI {

GuideVideoPlayer::~GuideVideoPlayer() {
    // NOTE: the end handler is bound to this object, which the player can not watch: take it back.
    if (player_) player_->onEnd.Remove(EndHandler());
}

engine::Event<>::Handler GuideVideoPlayer::EndHandler() {
    return engine::Event<>::Handler::Bind<&GuideVideoPlayer::OnClipEnd>(*this);
}

void GuideVideoPlayer::Load(const std::string& path, engine::Ref<engine::RawImage> picture) {
    if (!picture) {
        engine::Log::Error("guide video: no picture to show [{}] on, loading nothing", engine::PrintablePath(path));
        return;
    }
    engine::SceneObject& owner = picture->Owner();
    engine::Ref<engine::VideoPlayer> player = owner.GetComponent<engine::VideoPlayer>();
    if (!player) {
        player = owner.AddComponent<engine::VideoPlayer>();
        player->loop = true;  // a short clip beside the grid plays on while the card is looked at
    }
    player->target = picture;
    Follow(player);
    player->Load(path);  // a clip that does not load is logged there, with its path
}

void GuideVideoPlayer::Stop() {
    if (player_) player_->Stop();
}

void GuideVideoPlayer::Unload() {
    if (player_) player_->Unload();
}

void GuideVideoPlayer::Follow(const engine::Ref<engine::VideoPlayer>& player) {
    if (player_ == player) return;
    if (player_) player_->onEnd.Remove(EndHandler());
    player_ = player;
    player_->onEnd.Add(EndHandler());
}

void GuideVideoPlayer::OnClipEnd() {
    // A copy: the handler may set another.
    if (std::function<void()> run = onEnd) run();
}

}  // namespace Orvane::UI
