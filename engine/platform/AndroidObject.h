#pragma once

#include "engine/platform/AndroidValue.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class SimulatedAndroidObject;

// An object of an Android class, made by the class's full name and reached by method names: the Android bridge.
// On Linux the class comes from the current platform's registry of simulated classes (Platform::AndroidClasses);
// a class that is not there throws AndroidException at construction, as on a phone without it.
// - Arguments are ints, std::int64_t longs, strings and vectors of either (see ToAndroidValue).
// - Copies refer to the same object. An empty handle (default-made) throws MissingObject on every call.
// - Main thread only. Calls are synchronous; answers the Android side sends later come through the MessageBus.
class AndroidObject {
public:
    AndroidObject() = default;
    // Usage when no engine runs; AndroidException for an unknown class or constructor arguments it does not take.
    explicit AndroidObject(std::string_view className, std::vector<AndroidValue> args = {});

    explicit operator bool() const { return object_ != nullptr; }
    const std::string& ClassName() const { return className_; }

    // Calls method; R is the result type (void, std::int32_t, std::int64_t, std::string or a vector of ints or
    // longs). AndroidException for an unknown method, arguments it does not take, or a result of another type.
    template <class R = void, class... A>
    R Call(std::string_view method, A&&... args) {
        std::vector<AndroidValue> values;
        values.reserve(sizeof...(A));
        (values.push_back(ToAndroidValue(std::forward<A>(args))), ...);
        AndroidValue result = CallValues(method, values);
        if constexpr (!std::is_void_v<R>) {
            if (R* typed = std::get_if<R>(&result)) return std::move(*typed);
            ThrowResultType(method, result, AndroidTypeName(AndroidValue(R{})));
        }
    }
    // The untyped form of Call.
    AndroidValue CallValues(std::string_view method, std::span<const AndroidValue> args);

private:
    [[noreturn]] void ThrowResultType(std::string_view method, const AndroidValue& result, const char* wanted) const;

    std::string className_;
    std::shared_ptr<SimulatedAndroidObject> object_;
};

}  // namespace engine
