/*
 * Reads a controller's JSON text into its records; a ParseFailure is logged and gives nullopt,
 * while other exceptions pass on to the caller.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/base/Log.h"
#include "engine/reflect/Json.h"

namespace engine {

std::optional<AnimatorController> AnimatorController::Parse(std::string_view json) {
    try {
        AnimatorController controller;
        JsonRead(JsonParse(json), controller);
        return controller;
    } catch (const ParseFailure& e) {
        Log::Error("anim: controller is not JSON ({}), using none", e.what());
        return std::nullopt;
    }
}

}  // namespace engine
