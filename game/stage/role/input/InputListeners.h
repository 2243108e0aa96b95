#pragma once

#include "engine/core/Delegate.h"

namespace Orvane::PlayStage::Role::Act {

using InputAction = engine::Delegate<void()>;
using MoveInputHandler = engine::Delegate<void(float x, float y, float dt)>;  // x world x, y world z, dt seconds
using AttakeInputHandler = engine::Delegate<void(float x, float z)>;

// Move input as a role hears it. Listen*(true, h) adds h, (false, h) removes an equal handler.
class IMoveInputListener {
public:
    virtual ~IMoveInputListener() = default;
    virtual bool isMoving() const = 0;
    virtual void ListenMove(bool isOn, MoveInputHandler handler) = 0;
    virtual void ListenMoveStart(bool isOn, InputAction handler) = 0;
    virtual void ListenMoveStop(bool isOn, InputAction handler) = 0;
};

// Jump input as a role hears it.
class IJumpInputListener {
public:
    virtual ~IJumpInputListener() = default;
    virtual void ListenJumpStart(bool isOn, InputAction handler) = 0;
    virtual void ListenJumpStop(bool isOn, InputAction handler) = 0;
};

// Attack input as a role hears it.
class IAttakeInputListener {
public:
    virtual ~IAttakeInputListener() = default;
    virtual void ListenAttakeStart(bool isOn, InputAction handler) = 0;
    virtual void ListenAttake(bool isOn, AttakeInputHandler handler) = 0;
    virtual void ListenAttakeStop(bool isOn, InputAction handler) = 0;
};

}  // namespace Orvane::PlayStage::Role::Act
