/*
 * Looks the class up in the current platform's registry once, at construction, and forwards later
 * calls to the shared object behind the handle. An empty handle or a result of the wrong type
 * becomes an exception.
 */
#include "engine/platform/AndroidObject.h"

#include "engine/platform/AndroidClassRegistry.h"
#include "engine/platform/Platform.h"

#include <fmt/format.h>

namespace engine {

// Platform::Current installs a default platform on first use, so the first object made may also
// load the settings.
AndroidObject::AndroidObject(std::string_view className, std::vector<AndroidValue> args)
    : className_(className), object_(Platform::Current().AndroidClasses().Create(className, args)) {}

AndroidValue AndroidObject::CallValues(std::string_view method, std::span<const AndroidValue> args) {
    if (!object_) throw MissingObject(fmt::format("android: calling [{}] on an empty object", method));
    // Held for the call: a method may drop the last other reference to this object.
    std::shared_ptr<SimulatedAndroidObject> keep = object_;
    return keep->Call(method, args);
}

void AndroidObject::ThrowResultType(std::string_view method, const AndroidValue& result, const char* wanted) const {
    throw AndroidException(fmt::format("java.lang.NoSuchMethodError: {}.{} returns {}, not {}", className_, method,
                                       AndroidTypeName(result), wanted));
}

}  // namespace engine
