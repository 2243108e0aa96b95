#pragma once

namespace engine {
class ClassRegistry;
}

// Registers the UI manager, the screen bases, the buttons and the common panels under their own names ("UIButton",
// "ToasePanel", ...), so that templates create them and the manager finds screen classes by name. Registering twice
// changes nothing.
void RegisterAppUiTypes(engine::ClassRegistry& registry);
