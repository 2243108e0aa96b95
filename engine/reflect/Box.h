#pragma once

#include "engine/base/Failure.h"
#include "engine/reflect/Enum.h"
#include "engine/reflect/Traits.h"
#include "engine/reflect/TypeName.h"

#include <fmt/format.h>

#include <cmath>
#include <concepts>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

// Boxed values: one type for the places that pass "any value" (event arguments, the untyped blackboard, the show
// data of a screen).
// - A Box is none or holds one copyable value. Texts (string literals, char pointers, string views) are stored as
//   std::string, so a Box never points into someone else's buffer.
// - The held value cannot change. Copies of a Box share it, the way copies of a reference to a boxed value do; a
//   new value means a new Box.
// - Reading is exact: Has<T>, TryAs<T> and As<T> match the held type itself, with no conversions (an int32 box is
//   not an int64 one).
// - Main thread only.

namespace engine {

// --- ordinary text form ---

// The ordinary text form of a value, as Box::ToText gives it: integers in decimal, floats in the shortest text
// that reads back to the same value ("." decimals, "E" exponents, "NaN", "Infinity"), bool as "True" / "False",
// texts as themselves, described enums by member name (other enums in decimal), types fmt can format through
// fmt, pointers as the text of their target ("" for null), anything else as its readable type name.
template <class T>
std::string TextOf(const T& value);

std::string TextOf(double value);
std::string TextOf(float value);

namespace reflect_detail {

// Equality as Box applies it: the type's == where it has one (containers only when their elements have one).
template <class T>
struct HasEquality : std::bool_constant<std::equality_comparable<T>> {};
template <class T, class A>
struct HasEquality<std::vector<T, A>> : HasEquality<T> {};
template <class T, std::size_t N>
struct HasEquality<std::array<T, N>> : HasEquality<T> {};
template <class T>
struct HasEquality<std::optional<T>> : HasEquality<T> {};
template <class K, class V, class C, class A>
struct HasEquality<std::map<K, V, C, A>> : std::bool_constant<HasEquality<K>::value && HasEquality<V>::value> {};
template <class K, class V, class H, class E, class A>
struct HasEquality<std::unordered_map<K, V, H, E, A>>
    : std::bool_constant<HasEquality<K>::value && HasEquality<V>::value> {};

// What a Box stores for a value of type V.
template <class V>
using BoxedType = std::conditional_t<std::is_convertible_v<const std::decay_t<V>&, std::string_view> &&
                                         !std::is_same_v<std::decay_t<V>, std::nullptr_t>,
                                     std::string, std::decay_t<V>>;

}  // namespace reflect_detail

class Box {
public:
    // --- making ---
    Box() = default;
    Box(std::nullptr_t) {}
    template <class V>
        requires(!std::is_same_v<std::remove_cvref_t<V>, Box> && !std::is_same_v<std::decay_t<V>, std::nullptr_t>)
    Box(V&& value);  // NOLINT: implicit, like passing a value where "any value" is taken

    // --- reading ---
    bool IsNone() const { return holder_ == nullptr; }
    // The held type; typeid(void) for none.
    const std::type_info& Type() const { return holder_ ? holder_->Type() : typeid(void); }
    // Readable name of the held type ("none" for none), for messages.
    std::string TypeName() const { return holder_ ? holder_->TypeName() : "none"; }

    template <class T>
    bool Has() const {
        return holder_ && holder_->Type() == typeid(std::remove_cv_t<T>);
    }
    // The held value, or null when the box holds something else or nothing. Valid while a Box holding it lives.
    template <class T>
    const T* TryAs() const;
    // The held value; throws InvalidCast naming both types when the box holds something else or nothing.
    template <class T>
    const T& As() const;

    // --- comparing, text ---
    // Values of one type compare with that type's == (NaN equals NaN, as a boxed float equals itself); a type
    // without == compares by the identity of the held object, so a Box equals its copies; different types and
    // none against a value are unequal; none equals none.
    friend bool operator==(const Box& a, const Box& b);
    // The held value's ordinary text form (see TextOf); empty text for none.
    std::string ToText() const { return holder_ ? holder_->ToText() : std::string(); }

private:
    struct Holder {
        virtual ~Holder() = default;
        virtual const std::type_info& Type() const = 0;
        virtual std::string TypeName() const = 0;
        virtual std::string ToText() const = 0;
        // other holds the same type.
        virtual bool EqualsSameType(const Holder& other) const = 0;
    };
    template <class T>
    struct HolderOf;

    [[noreturn]] void ThrowCast(const std::string& wantedName) const;

    std::shared_ptr<const Holder> holder_;
};

// ==== implementation ====

template <class T>
struct Box::HolderOf final : Box::Holder {
    template <class V>
    explicit HolderOf(V&& v) : value(std::forward<V>(v)) {}

    const std::type_info& Type() const override { return typeid(T); }
    std::string TypeName() const override { return ReadableTypeName<T>(); }
    std::string ToText() const override { return TextOf(value); }
    bool EqualsSameType(const Holder& other) const override {
        const T& b = static_cast<const HolderOf&>(other).value;
        if constexpr (std::is_floating_point_v<T>) {
            return value == b || (std::isnan(value) && std::isnan(b));
        } else if constexpr (reflect_detail::HasEquality<T>::value) {
            return static_cast<bool>(value == b);
        } else {
            return this == &other;
        }
    }

    const T value;
};

template <class V>
    requires(!std::is_same_v<std::remove_cvref_t<V>, Box> && !std::is_same_v<std::decay_t<V>, std::nullptr_t>)
Box::Box(V&& value) {
    using T = reflect_detail::BoxedType<V>;
    static_assert(std::is_copy_constructible_v<T>, "Box holds copyable values only");
    if constexpr (std::is_same_v<T, std::string> && !std::is_same_v<std::decay_t<V>, std::string>)
        holder_ = std::make_shared<const HolderOf<T>>(std::string(std::string_view(value)));
    else
        holder_ = std::make_shared<const HolderOf<T>>(std::forward<V>(value));
}

template <class T>
const T* Box::TryAs() const {
    using U = std::remove_cv_t<T>;
    if (!Has<U>()) return nullptr;
    return &static_cast<const HolderOf<U>&>(*holder_).value;
}

template <class T>
const T& Box::As() const {
    using U = std::remove_cv_t<T>;
    if (const U* value = TryAs<U>()) return *value;
    ThrowCast(ReadableTypeName<U>());
}

template <class T>
std::string TextOf(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_same_v<T, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_integral_v<T>) {
        // Promoted so that 8-bit integers print as numbers.
        if constexpr (std::is_signed_v<T>)
            return std::to_string(static_cast<long long>(value));
        else
            return std::to_string(static_cast<unsigned long long>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        return TextOf(static_cast<std::conditional_t<std::is_same_v<T, float>, float, double>>(value));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (DescribedEnum<T>) {
        return EnumName(value);
    } else if constexpr (std::is_enum_v<T>) {
        return TextOf(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (fmt::is_formattable<T>::value) {
        return fmt::format("{}", value);
    } else if constexpr (reflect_detail::IsSharedPtr<T>::value || reflect_detail::IsUniquePtr<T>::value) {
        return value ? TextOf(*value) : std::string();
    } else {
        return ReadableTypeName<T>();
    }
}

}  // namespace engine
