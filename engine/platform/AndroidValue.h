#pragma once

#include "engine/base/Failure.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

// A failure on the Android side as a call into it reports it: a class that is not there, a method it does not
// have, arguments it does not take. The message reads as the Android runtime words it
// ("java.lang.ClassNotFoundException: com.example.Missing").
class AndroidException : public Failure {
public:
    using Failure::Failure;
};

// One argument or result of a call across the Android bridge: nothing (a void result), a 32-bit int, a 64-bit
// long, a string, or an array of ints or of longs, as the Android signatures distinguish them.
using AndroidValue = std::variant<std::monostate, std::int32_t, std::int64_t, std::string, std::vector<std::int32_t>,
                                  std::vector<std::int64_t>>;

// The Android type name of the value held ("int", "long[]", "String", "void"), for messages.
const char* AndroidTypeName(const AndroidValue& value);
// The value as text for logs: strings quoted, arrays in brackets ("[0, 60, 0]").
std::string AndroidValueText(const AndroidValue& value);

// The AndroidValue an argument of C++ type T becomes: int -> int, std::int64_t -> long, text -> String,
// vectors of int or std::int64_t -> arrays.
template <class T>
AndroidValue ToAndroidValue(T&& value) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, AndroidValue>) {
        return value;
    } else if constexpr (std::is_same_v<U, bool>) {
        static_assert(!std::is_same_v<U, bool>, "android: pass a bool as an int (1 or 0)");
        return {};
    } else if constexpr (std::is_same_v<U, std::int64_t>) {
        return std::int64_t(value);
    } else if constexpr (std::is_integral_v<U>) {
        static_assert(sizeof(U) <= sizeof(std::int32_t), "android: pass 64-bit integers as std::int64_t");
        return std::int32_t(value);
    } else if constexpr (std::is_convertible_v<T, std::string>) {
        return std::string(std::forward<T>(value));
    } else {
        return U(std::forward<T>(value));
    }
}

}  // namespace engine
