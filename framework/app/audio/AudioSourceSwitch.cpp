/*
 * Passes a shared boolean on to the enabled state of an audio source, which Awake looks up before
 * it subscribes.
 */
#include "framework/app/audio/AudioSourceSwitch.h"

#include "engine/core/Delegate.h"

void AudioSourceSwitch::Awake() {
    adsc = GetComponent<engine::AudioSource>();
    listened_ = isSound;
    Listen(true);
}

void AudioSourceSwitch::OnDestroy() { Listen(false); }

void AudioSourceSwitch::Listen(bool isOn) {
    std::shared_ptr<IObservable<bool>> target = listened_.lock();
    // An expired switch has no subscription left to remove.
    if (!target) return;
    target->ListenAndInit(isOn, IObservable<bool>::Handler::Bind<&AudioSourceSwitch::OnIsSoundVC>(*this));
    if (!isOn) listened_.reset();
}

void AudioSourceSwitch::OnIsSoundVC(const bool& nv, const bool&) {
    if (adsc) adsc->Enabled(nv);
}
