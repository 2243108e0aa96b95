#pragma once

#include "engine/reflect/Box.h"

#include <cmath>
#include <memory>
#include <string>
#include <type_traits>

// What "no change" and "the value's text" mean for every reactive value, collection, board and delayed setter.

namespace Reactive {

namespace semantics_detail {

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

}  // namespace semantics_detail

// True when writing value over stored changes nothing:
// - floats compare numerically, except that NaN equals NaN (so 0.0 equals -0.0, and NaN over NaN is no change);
// - a shared record is equal when both are none or both are the same object, else by the record's own == where
//   it has one;
// - a Box by the box's equality (the same rules for the value it holds);
// - any other type by its ==; a type without one is never equal (two values are never the same object).
template <class T>
bool Equals(const T& stored, const T& value) {
    if constexpr (std::is_floating_point_v<T>) {
        return stored == value || (std::isnan(stored) && std::isnan(value));
    } else if constexpr (semantics_detail::IsSharedPtr<T>::value) {
        if (stored == value) return true;
        if (!stored || !value) return false;
        using Pointee = std::remove_cv_t<typename T::element_type>;
        if constexpr (engine::reflect_detail::HasEquality<Pointee>::value)
            return Equals<Pointee>(*stored, *value);
        else
            return false;
    } else if constexpr (engine::reflect_detail::HasEquality<T>::value) {
        return static_cast<bool>(stored == value);
    } else {
        return false;
    }
}

// The ordinary text form of a value in log texts; none is the empty text.
template <class T>
std::string Text(const T& value) {
    if constexpr (std::is_same_v<T, engine::Box>)
        return value.ToText();
    else
        return engine::TextOf(value);
}

}  // namespace Reactive
