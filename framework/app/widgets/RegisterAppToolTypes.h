#pragma once

namespace engine {
class ClassRegistry;
}

// Registers the components of the input, movement, physics relay, localisation and widget modules under their own
// names ("InputModule.UIDragInputter", "PhysicsEx.TriggerEnter", "I18n.I18nText", "Finger", ...), so that templates
// create them. Registering twice changes nothing.
void RegisterAppToolTypes(engine::ClassRegistry& registry);
