#pragma once

#include <typeinfo>

namespace engine {

class Component;
class RectTransform;
class Transform;
class UIBehaviour;

// Fast casts for the walks over a canvas, which look at every component of every UI object each frame.
// NOTE: dynamic_cast compares type names as strings on this platform; these remember the answer per dynamic type
// (keyed by the address of its type_info, so a type seen under two addresses is only asked twice).

// component as a UI component, or null.
UIBehaviour* AsUiBehaviour(Component* component);
const UIBehaviour* AsUiBehaviour(const Component* component);
// transform as a RectTransform, or null.
RectTransform* AsRectTransform(Transform* transform);
const RectTransform* AsRectTransform(const Transform* transform);

}  // namespace engine
