#pragma once

#include "framework/core/reactive/IObservable.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeName.h"

#include <memory>

// Switches the audio source on its own object on and off with the one shared sound switch, so that sources placed
// in scenes and templates follow the user's setting as well.
// - A component follows the switch assigned when it wakes, from then until it is destroyed; it unsubscribes from
//   that same switch even when isSound has been pointed elsewhere meanwhile. One that wakes with none assigned
//   never follows.
// - Place it only on an object that carries an AudioSource.
class AudioSourceSwitch final : public engine::Behaviour {
public:
    // The shared switch, true for sound on; none until the application assigns it.
    static inline std::shared_ptr<IObservable<bool>> isSound;

    BOOST_DESCRIBE_CLASS(AudioSourceSwitch, (engine::Behaviour), (), (), ())

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Listen(bool isOn);
    void OnIsSoundVC(const bool& nv, const bool& ov);

    engine::Ref<engine::AudioSource> adsc;
    std::weak_ptr<IObservable<bool>> listened_;  // the switch subscribed to at wake
};

ENGINE_TYPE_NAME(AudioSourceSwitch, "AudioSourceSwitch")
