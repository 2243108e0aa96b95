#pragma once

#include "game/stage/role/input/InputListeners.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/CharacterController.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe.hpp>

namespace Orvane::PlayStage {
class RoleBase;
}

namespace Orvane::PlayStage::Role::Act {

// The common base of a role's input controllers: handler lists for move, jump and attack, and the start hook that
// makes it the role's input of all three kinds. Subclasses raise the lists from their device (the HUD, the
// navigation mesh, the keyboard).
// - Lists call handlers in the order added; removing takes out one equal handler.
class InputCtrler : public engine::Behaviour,
                    public IMoveInputListener,
                    public IJumpInputListener,
                    public IAttakeInputListener {
public:
    engine::Ref<RoleBase> role;
    engine::Ref<engine::CharacterController> cc;

    engine::Event<float, float, float> onMove;
    engine::Event<> onMoveStart, onMoveStop;
    engine::Event<> onJumpStart, onJumpStop;
    engine::Event<float, float> onAttake;
    engine::Event<> onAttakeStart, onAttakeStop;

    bool isMoving() const override { return isMoving_; }
    void ListenMove(bool isOn, MoveInputHandler h) override { Listen(onMove, isOn, h); }
    void ListenMoveStart(bool isOn, InputAction h) override { Listen(onMoveStart, isOn, h); }
    void ListenMoveStop(bool isOn, InputAction h) override { Listen(onMoveStop, isOn, h); }
    void ListenJumpStart(bool isOn, InputAction h) override { Listen(onJumpStart, isOn, h); }
    void ListenJumpStop(bool isOn, InputAction h) override { Listen(onJumpStop, isOn, h); }
    void ListenAttakeStart(bool isOn, InputAction h) override { Listen(onAttakeStart, isOn, h); }
    void ListenAttake(bool isOn, AttakeInputHandler h) override { Listen(onAttake, isOn, h); }
    void ListenAttakeStop(bool isOn, InputAction h) override { Listen(onAttakeStop, isOn, h); }

    // Moving from now on, then the move start handlers.
    virtual void OnMoveStart();
    // Not moving from now on, then the move stop handlers.
    virtual void OnMoveEnd();
    // The move handlers with a direction and the frame time.
    void OnMove(float x, float y, float dt) { onMove.Raise(x, y, dt); }

    BOOST_DESCRIBE_CLASS(InputCtrler, (engine::Behaviour), (role, cc), (), ())

protected:
    void Start() override;

private:
    template <class E, class H>
    static void Listen(E& list, bool isOn, const H& handler) {
        if (isOn)
            list.Add(handler);
        else
            list.Remove(handler);
    }

    bool isMoving_ = false;
};
ENGINE_TYPE_NAME(InputCtrler, "Orvane.PlayStage.Role.Act.InputCtrler")

}  // namespace Orvane::PlayStage::Role::Act
