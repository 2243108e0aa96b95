/*
 * Polls the keyboard's axes and buttons on each update and turns them into input events. Start
 * settles where they go: to a touch controller on the same object if there is one, otherwise to
 * this controller's own lists. Update then gives one start, a move per frame and one stop.
 */
#include "game/stage/role/input/KeyInputCtrler.h"

#include "game/stage/role/RoleBase.h"
#include "game/stage/role/input/UIInputCtrler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace Orvane::PlayStage::Role::Act {

void KeyInputCtrler::Start() {
    touch = Owner().GetComponent<UIInputCtrler>();
    if (!touch) InputCtrler::Start();
}

void KeyInputCtrler::Update() {
    const float h = engine::Input::GetAxis("Horizontal");
    const float v = engine::Input::GetAxis("Vertical");
    const auto dt = static_cast<float>(engine::Time::DeltaTime());
    UIInputCtrler* fed = touch.Get();
    if (h != 0 || v != 0) {
        if (!keysMoving_) {
            keysMoving_ = true;
            if (fed)
                fed->OnKeyMoveStart();
            else
                OnMoveStart();
        }
        if (fed)
            fed->OnKeyMove(h, v, dt);
        else
            OnMove(h, v, dt);
    } else if (keysMoving_) {
        // Cleared so that later idle frames raise no second stop: h going 1, 0, 0 gives one move,
        // one stop, then nothing.
        keysMoving_ = false;
        if (fed)
            fed->OnKeyMoveEnd();
        else
            OnMoveEnd();
    }
    InputCtrler& out = fed ? static_cast<InputCtrler&>(*fed) : *this;
    const bool jumpHeld = engine::Input::GetButton("Jump");
    if (jumpHeld) out.onJumpStart.Raise();
    const bool fireHeld = engine::Input::GetButton("Fire1");
    if (fireHeld) out.onAttake.Raise(0, 0);

    axHrz = h;
    axVtc = v;
    jump = jumpHeld;
    fire1 = fireHeld;
    isGrounded = cc && cc->IsGrounded();
    isJumping = role && role->jumpCtrler && role->jumpCtrler->isJumping();
}

}  // namespace Orvane::PlayStage::Role::Act
