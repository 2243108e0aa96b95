#pragma once

#include "engine/core/math/Vector2.h"
#include "engine/input/KeyCode.h"

#include <cstdint>
#include <map>
#include <string_view>

namespace engine {

// Receives the mouse as a touch pointer (the UI's event system): positions in screen pixels from the bottom left.
class PointerListener {
public:
    virtual ~PointerListener() = default;
    virtual void PointerDown(Vector2 position, int button) = 0;
    virtual void PointerMove(Vector2 position) = 0;
    virtual void PointerUp(Vector2 position, int button) = 0;
};

// The keyboard and the mouse as the game reads them, fed by the window between frames or by a test.
// - Keys: GetKey while held; GetKeyDown / GetKeyUp during the one frame after the press or release arrived (an
//   event that arrives during a frame counts for the next one).
// - Axes "Horizontal" (left/right arrows, A/D) and "Vertical" (down/up arrows, S/W): GetAxisRaw is -1, 0 or 1;
//   GetAxis moves towards it at 3 units a second of unscaled time, jumping to 0 first when the direction turns.
//   It advances when read: from the last reading to now, taking the keys as they are now.
// - Buttons "Jump" (space) and "Fire1" (J, or left or right control). The left mouse button is not a fire button:
//   the mouse stands in for a finger on the touch controls.
// - Unknown axis or button names throw InvalidArgument, naming them.
// - The mouse: its position, its buttons as Mouse0..Mouse2 keys, and presses, moves and releases handed to the
//   pointer listener (the event system), so the mouse acts as one finger.
// Main thread only. The state is the device's, so it is process-wide; Reset clears it (tests).
class Input {
public:
    // --- keys ---
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool AnyKey();

    // --- axes and buttons ---
    static float GetAxis(std::string_view axisName);
    static float GetAxisRaw(std::string_view axisName);
    static bool GetButton(std::string_view buttonName);
    static bool GetButtonDown(std::string_view buttonName);
    static bool GetButtonUp(std::string_view buttonName);

    // --- mouse ---
    static Vector2 MousePosition() { return state_.mouse; }
    // button 0 left, 1 right, 2 middle; InvalidArgument for others.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // --- feeding (the window, tests) ---
    static void KeyEvent(KeyCode key, bool down);
    static void MouseDown(Vector2 position, int button);
    static void MouseMove(Vector2 position);
    static void MouseUp(Vector2 position, int button);
    // Not owned; null for none. The listener in place when the last one goes must be set back to null.
    static void Listener(PointerListener* listener) { listener_ = listener; }
    static PointerListener* Listener() { return listener_; }

    // Every key up, axes at rest, mouse at (0, 0), no listener.
    static void Reset();

private:
    struct KeyState {
        bool held = false;
        std::int64_t downFrame = -1;
        std::int64_t upFrame = -1;
    };
    struct AxisState {
        float value = 0;
        double lastTime = -1;
    };
    struct State {
        std::map<KeyCode, KeyState> keys;  // keys seen so far
        AxisState horizontal, vertical;
        Vector2 mouse;
    };

    static const KeyState* Find(KeyCode key);
    static std::int64_t CurrentFrame();
    static KeyCode MouseKey(int button);
    static AxisState& Axis(std::string_view axisName);
    static float Raw(KeyCode negative1, KeyCode negative2, KeyCode positive1, KeyCode positive2);

    static State state_;
    static inline PointerListener* listener_ = nullptr;
};

}  // namespace engine
