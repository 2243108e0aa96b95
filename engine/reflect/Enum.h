#pragma once

#include <boost/describe/enum.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// Names and values of enumerations described with BOOST_DESCRIBE_ENUM (or BOOST_DESCRIBE_NESTED_ENUM).
// - Members are listed in value order; members sharing one value keep their declaration order, and the first
//   declared one names the value.
// - A value with no member is written as its signed decimal text ("-3", "7"), and that text parses back.

namespace engine {

template <class E>
concept DescribedEnum = std::is_enum_v<E> && boost::describe::has_describe_enumerators<E>::value;

// One member of an enumeration.
template <class E>
struct EnumMember {
    std::string_view name;  // static storage
    E value;
};

namespace reflect_detail {

template <class E>
constexpr auto SortedMembers() {
    using U = std::underlying_type_t<E>;
    using List = boost::describe::describe_enumerators<E>;
    std::array<EnumMember<E>, boost::mp11::mp_size<List>::value> members{};
    std::size_t count = 0;
    boost::mp11::mp_for_each<List>([&](auto d) { members[count++] = EnumMember<E>{d.name, d.value}; });
    // Insertion sort: stable, so equal values stay in declaration order.
    for (std::size_t i = 1; i < members.size(); ++i) {
        EnumMember<E> item = members[i];
        std::size_t j = i;
        for (; j > 0 && static_cast<U>(members[j - 1].value) > static_cast<U>(item.value); --j)
            members[j] = members[j - 1];
        members[j] = item;
    }
    return members;
}

template <class E>
inline constexpr auto kSortedMembers = SortedMembers<E>();

}  // namespace reflect_detail

// The members in value order; static storage.
template <DescribedEnum E>
constexpr std::span<const EnumMember<E>> EnumMembers() {
    return reflect_detail::kSortedMembers<E>;
}

// Number of declared members (two names of one value count twice).
template <DescribedEnum E>
constexpr std::size_t EnumCount() {
    return boost::mp11::mp_size<boost::describe::describe_enumerators<E>>::value;
}

// The name of the member holding e (the first declared of several), or empty text when no member holds it.
template <DescribedEnum E>
constexpr std::string_view FindEnumName(E e) {
    using U = std::underlying_type_t<E>;
    auto members = EnumMembers<E>();
    auto it = std::lower_bound(members.begin(), members.end(), e,
                               [](const EnumMember<E>& m, E v) { return static_cast<U>(m.value) < static_cast<U>(v); });
    return it != members.end() && it->value == e ? it->name : std::string_view();
}

// True when some member holds e.
template <DescribedEnum E>
constexpr bool EnumIsDefined(E e) {
    return !FindEnumName(e).empty();
}

// The member name of e, or its signed decimal text when no member holds it.
template <DescribedEnum E>
std::string EnumName(E e) {
    std::string_view name = FindEnumName(e);
    if (!name.empty()) return std::string(name);
    using U = std::underlying_type_t<E>;
    // Promote so that 8-bit underlying types print as numbers, not characters.
    if constexpr (std::is_signed_v<U>)
        return std::to_string(static_cast<long long>(static_cast<U>(e)));
    else
        return std::to_string(static_cast<unsigned long long>(static_cast<U>(e)));
}

// The member named exactly text, or the value of a decimal text ("-3", "+7") within the underlying type's range;
// nullopt for anything else (other case, blanks, an empty text, out-of-range numbers, trailing characters).
template <DescribedEnum E>
std::optional<E> EnumParse(std::string_view text) {
    for (const EnumMember<E>& m : EnumMembers<E>())
        if (m.name == text) return m.value;
    using U = std::underlying_type_t<E>;
    // Parsed in 64 bits, then range-checked, so that 8-bit types parse as numbers and "+" is accepted.
    using Wide = std::conditional_t<std::is_signed_v<U>, long long, unsigned long long>;
    std::string_view digits = text;
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') digits.remove_prefix(1);
    if (digits.empty()) return std::nullopt;
    Wide wide{};
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), wide);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    if (!std::in_range<U>(wide)) return std::nullopt;
    return static_cast<E>(static_cast<U>(wide));
}

}  // namespace engine
