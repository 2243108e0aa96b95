#pragma once

#include "engine/platform/AndroidValue.h"

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// One object of a simulated Android class: what stands on Linux where a phone has the real class.
class SimulatedAndroidObject {
public:
    virtual ~SimulatedAndroidObject() = default;
    // Runs method with args and gives its result (none for void methods). Throws AndroidException for a method
    // the class does not have or arguments it does not take, as the runtime would.
    virtual AndroidValue Call(std::string_view method, std::span<const AndroidValue> args) = 0;

protected:
    // "java.lang.NoSuchMethodError: no method [className].[method] taking (int, String)".
    [[noreturn]] static void NoSuchMethod(std::string_view className, std::string_view method,
                                          std::span<const AndroidValue> args);
};

// The Android classes a run knows, by full name: on Linux the simulated ones; any other name is missing, as a
// class is on a phone whose app does not ship it.
class AndroidClassRegistry {
public:
    // Makes an object from the constructor's arguments; throws AndroidException for arguments it does not take.
    using Factory = std::function<std::unique_ptr<SimulatedAndroidObject>(std::span<const AndroidValue> args)>;

    // Usage when className is registered already or factory is empty.
    void Add(std::string className, Factory factory);
    bool Has(std::string_view className) const { return factories_.find(className) != factories_.end(); }
    // A new object; AndroidException "java.lang.ClassNotFoundException: <className>" for an unknown class.
    std::unique_ptr<SimulatedAndroidObject> Create(std::string_view className,
                                                   std::span<const AndroidValue> args) const;

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace engine
