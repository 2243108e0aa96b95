/*
 * Keeps a table from full class names to factories and builds simulated objects from it. Mistakes
 * in registering raise Usage, while failures a real Android runtime could also report raise
 * AndroidException worded in its style.
 */
#include "engine/platform/AndroidClassRegistry.h"

#include <fmt/format.h>

namespace engine {

void SimulatedAndroidObject::NoSuchMethod(std::string_view className, std::string_view method,
                                          std::span<const AndroidValue> args) {
    std::string types;
    // The comma waits until types holds something: an int and a string give "int, String", no
    // arguments give "()".
    for (const AndroidValue& a : args) types += std::string(types.empty() ? "" : ", ") + AndroidTypeName(a);
    throw AndroidException(
        fmt::format("java.lang.NoSuchMethodError: no method {}.{} taking ({})", className, method, types));
}

void AndroidClassRegistry::Add(std::string className, Factory factory) {
    if (!factory) throw Usage(fmt::format("android: class [{}] registered without a factory", className));
    // Checked first because emplace would silently keep the old factory for a duplicate name.
    if (Has(className)) throw Usage(fmt::format("android: class [{}] is registered already", className));
    factories_.emplace(std::move(className), std::move(factory));
}

std::unique_ptr<SimulatedAndroidObject> AndroidClassRegistry::Create(std::string_view className,
                                                                     std::span<const AndroidValue> args) const {
    auto it = factories_.find(className);
    if (it == factories_.end()) throw AndroidException(fmt::format("java.lang.ClassNotFoundException: {}", className));
    std::unique_ptr<SimulatedAndroidObject> object = it->second(args);
    // A factory may return null; throwing here means callers always get an object.
    if (!object) throw AndroidException(fmt::format("java.lang.InstantiationException: {}", className));
    return object;
}

}  // namespace engine
