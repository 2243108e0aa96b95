/*
 * Turns pushed key and mouse events into state that the game polls. KeyEvent and the mouse feeding
 * functions record held flags and frame stamps in the static state_, with mouse buttons stored as
 * keys. GetKey, GetKeyDown and GetKeyUp read those records, and the named buttons, mouse buttons
 * and axes are built on them. Among the readers GetAxis alone changes state: it advances its axis
 * by the time since its last call.
 */
#include "engine/input/Input.h"

#include "engine/base/Failure.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kSensitivity = 3.0f;  // units a second towards the raw value

bool IsHorizontal(std::string_view name) { return name == "Horizontal"; }
bool IsVertical(std::string_view name) { return name == "Vertical"; }

}  // namespace

Input::State Input::state_;

// Without an engine the frame is 0 and events are stamped 1, so GetKeyDown and GetKeyUp stay false
// while there is none.
std::int64_t Input::CurrentFrame() { return Engine::Exists() ? Time::FrameCount() : 0; }

// Null for a key that has had no event yet. Unlike operator[], find does not add an entry on a
// mere read.
const Input::KeyState* Input::Find(KeyCode key) {
    auto found = state_.keys.find(key);
    return found == state_.keys.end() ? nullptr : &found->second;
}

bool Input::GetKey(KeyCode key) {
    const KeyState* k = Find(key);
    return k && k->held;
}

bool Input::GetKeyDown(KeyCode key) {
    const KeyState* k = Find(key);
    return k && k->downFrame == CurrentFrame();
}

bool Input::GetKeyUp(KeyCode key) {
    const KeyState* k = Find(key);
    return k && k->upFrame == CurrentFrame();
}

bool Input::AnyKey() {
    return std::any_of(state_.keys.begin(), state_.keys.end(), [](const auto& k) { return k.second.held; });
}

// Opposite keys cancel to 0, and two keys of one side count once: A with LeftArrow is -1, not -2.
float Input::Raw(KeyCode negative1, KeyCode negative2, KeyCode positive1, KeyCode positive2) {
    float value = 0;
    if (GetKey(negative1) || GetKey(negative2)) value -= 1;
    if (GetKey(positive1) || GetKey(positive2)) value += 1;
    return value;
}

float Input::GetAxisRaw(std::string_view axisName) {
    if (IsHorizontal(axisName)) return Raw(KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D);
    if (IsVertical(axisName)) return Raw(KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W);
    throw InvalidArgument(fmt::format("input: axis [{}] is not set up (Horizontal, Vertical)", axisName));
}

Input::AxisState& Input::Axis(std::string_view axisName) {
    if (IsHorizontal(axisName)) return state_.horizontal;
    if (IsVertical(axisName)) return state_.vertical;
    throw InvalidArgument(fmt::format("input: axis [{}] is not set up (Horizontal, Vertical)", axisName));
}

float Input::GetAxis(std::string_view axisName) {
    AxisState& axis = Axis(axisName);
    const float target = GetAxisRaw(axisName);
    const double now = Engine::Exists() ? Time::UnscaledTime() : 0.0;
    // A negative lastTime marks an axis not read yet. The first reading only starts its clock:
    // elapsed is 0 and the value stays put.
    if (axis.lastTime < 0) axis.lastTime = now;
    // now drops to 0 when the engine goes away; the clamp keeps elapsed from turning negative and
    // pushing the value away from target.
    const auto elapsed = static_cast<float>(std::max(0.0, now - axis.lastTime));
    axis.lastTime = now;
    // A turn to the other side starts from rest rather than sweeping through it.
    if (target != 0 && axis.value != 0 && (target > 0) != (axis.value > 0)) axis.value = 0;
    // An elapsed 0.1 s moves the value by 0.3, so going from rest to full takes a third of a
    // second.
    axis.value = Mathf::MoveTowards(axis.value, target, kSensitivity * elapsed);
    return axis.value;
}

bool Input::GetButton(std::string_view buttonName) {
    if (buttonName == "Jump") return GetKey(KeyCode::Space);
    if (buttonName == "Fire1")
        return GetKey(KeyCode::J) || GetKey(KeyCode::LeftControl) || GetKey(KeyCode::RightControl);
    throw InvalidArgument(fmt::format("input: button [{}] is not set up (Jump, Fire1)", buttonName));
}

bool Input::GetButtonDown(std::string_view buttonName) {
    if (buttonName == "Jump") return GetKeyDown(KeyCode::Space);
    if (buttonName == "Fire1")
        return GetKeyDown(KeyCode::J) || GetKeyDown(KeyCode::LeftControl) || GetKeyDown(KeyCode::RightControl);
    throw InvalidArgument(fmt::format("input: button [{}] is not set up (Jump, Fire1)", buttonName));
}

bool Input::GetButtonUp(std::string_view buttonName) {
    if (buttonName == "Jump") return GetKeyUp(KeyCode::Space);
    if (buttonName == "Fire1")
        return GetKeyUp(KeyCode::J) || GetKeyUp(KeyCode::LeftControl) || GetKeyUp(KeyCode::RightControl);
    throw InvalidArgument(fmt::format("input: button [{}] is not set up (Jump, Fire1)", buttonName));
}

KeyCode Input::MouseKey(int button) {
    if (button < 0 || button > 2) throw InvalidArgument(fmt::format("input: mouse button [{}] is not 0 to 2", button));
    // Relies on the three mouse keys having consecutive values: button 2 gives 323 + 2 = 325,
    // which is Mouse2.
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

bool Input::GetMouseButton(int button) { return GetKey(MouseKey(button)); }
bool Input::GetMouseButtonDown(int button) { return GetKeyDown(MouseKey(button)); }
bool Input::GetMouseButtonUp(int button) { return GetKeyUp(MouseKey(button)); }

void Input::KeyEvent(KeyCode key, bool down) {
    if (key == KeyCode::None) return;
    // The first event of a key adds it as released, so a release without an earlier press changes
    // nothing and returns below.
    KeyState& k = state_.keys[key];
    if (k.held == down) return;  // repeats of a held key change nothing
    k.held = down;
    // Between frames the next frame is frameCount + 1; inside one, too: the event counts from the next frame.
    (down ? k.downFrame : k.upFrame) = CurrentFrame() + 1;
}

void Input::MouseDown(Vector2 position, int button) {
    // Throws on a bad button before the position, the key or the listener is touched.
    const KeyCode key = MouseKey(button);
    // State is updated before the listener is called, so a handler that reads Input sees the new
    // position and the button held.
    state_.mouse = position;
    KeyEvent(key, true);
    if (listener_) listener_->PointerDown(position, button);
}

void Input::MouseMove(Vector2 position) {
    state_.mouse = position;
    if (listener_) listener_->PointerMove(position);
}

void Input::MouseUp(Vector2 position, int button) {
    const KeyCode key = MouseKey(button);
    state_.mouse = position;
    KeyEvent(key, false);
    if (listener_) listener_->PointerUp(position, button);
}

void Input::Reset() {
    state_ = State{};
    listener_ = nullptr;
}

}  // namespace engine
