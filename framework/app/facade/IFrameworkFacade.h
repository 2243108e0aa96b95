#pragma once

#include "framework/app/audio/AudioMgr.h"
#include "framework/app/ui/UIMgr.h"
#include "framework/core/events/EventCenter.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Box.h"
#include "engine/render/Camera.h"

#include <memory>

// The application root seen without its type parameter: what framework classes that must not know the game take.
class IFrameworkFacade {
public:
    virtual ~IFrameworkFacade() = default;

    // The application event centre; events carry any value.
    virtual EventCenter<engine::Box>& ec() = 0;
    // The UI manager in use: ui3d.
    virtual engine::Ref<UIMgr> ui() const = 0;
    virtual engine::Ref<UIMgr> ui3d() const = 0;
    // A second slot nothing fills.
    virtual engine::Ref<UIMgr> ui2d() const = 0;
    virtual engine::Ref<engine::Camera> uiCamera() const = 0;
    virtual std::shared_ptr<AudioMgr> audio() const = 0;
    // The switches as last applied.
    virtual bool isSound() const = 0;
    virtual bool isVibrate() const = 0;
};
