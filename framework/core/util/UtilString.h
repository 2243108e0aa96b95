#pragma once

#include "engine/reflect/Box.h"

#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// Numbers in other bases and with fixed decimals, shortened texts, joined sequences.
// - Texts are UTF-8; lengths and cuts count UTF-16 code units and never split a character.
// - Main thread only.

namespace Util::String {

// --- numbers ---
// i in base n (2, 8, 10 or 16; else InvalidArgument), digits above 9 in lower case. In bases 2, 8 and 16 a
// negative number is written as its 32-bit two's-complement pattern without a sign (-1 in base 16 is ffffffff);
// in base 10 it takes a minus sign.
std::string ToNX(int i, int n);
// The same, left-filled with '0' to at least b characters (a longer text comes back whole; "-7" at width 4 is
// "00-7"). A negative b throws InvalidArgument.
std::string ToNX(int i, int n, int b);
std::string To2X(int i);
std::string To8X(int i);
std::string To16X(int i);
std::string To2X(int i, int b);
std::string To8X(int i, int b);
std::string To16X(int i, int b);

// f with no decimals, rounded ("." decimals, halves as the exact binary value falls).
std::string ToFix(float f);
// f with p decimals; p outside 0..99 throws InvalidArgument.
std::string ToFix(float f, int p);

// --- texts ---
// The first count UTF-16 units of s when s is longer, else s itself. A cut that would fall inside a character
// outside the basic plane (two units) stops before it. A negative count throws IndexOutOfRange.
std::string Cutter(std::string_view s, int count);

namespace detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// The text of an element: its ordinary text form (engine::TextOf), the empty text for a missing one.
template <class T>
std::string Conver(const T& t) {
    if constexpr (std::is_pointer_v<T>) {
        return t ? Conver(*t) : std::string();
    } else if constexpr (IsOptional<T>::value) {
        return t ? Conver(*t) : std::string();
    } else {
        return engine::TextOf(t);
    }
}

}  // namespace detail

// The elements' texts (see detail::Conver) joined with separator, nothing before the first or after the last;
// the empty text for an empty sequence.
template <std::ranges::input_range S>
std::string ToString(const S& list, std::string_view separator) {
    std::string text;
    bool first = true;
    for (const auto& item : list) {
        if (!first) text += separator;
        first = false;
        text += detail::Conver(item);
    }
    return text;
}

// The same with each element turned into text by conver.
template <std::ranges::input_range S, class F>
    requires std::is_invocable_v<F&, const std::ranges::range_value_t<const S>&>
std::string ToString(const S& list, F conver, std::string_view separator) {
    std::string text;
    bool first = true;
    for (const auto& item : list) {
        if (!first) text += separator;
        first = false;
        text += std::string(conver(item));
    }
    return text;
}

}  // namespace Util::String
