#pragma once

#include "framework/core/util/UtilSequence.h"
#include "engine/base/Failure.h"

#include <fmt/format.h>

#include <functional>
#include <limits>
#include <map>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

// Searching and regrouping lists and arrays.
// - Key functions give an int or a float. They are called exactly once per element, in index order, and what
//   they throw goes to the caller.
// - The minimum and maximum searches start from the extreme value of the key type and take an element only when
//   its key is strictly better, so of equal keys the first wins, a key equal to the start value is never taken
//   (a maximum over keys that are all INT_MIN finds nothing) and a NaN key is never taken. "Nothing found" is
//   index -1, the start value and the empty element (none, 0, "").
// - The dictionaries are std::map: keyed lookups, walked in key order.
// - Main thread only.

namespace Util::List {

namespace detail {

template <class S, class F>
using KeyOf = std::remove_cvref_t<std::invoke_result_t<F&, const SequenceValue<S>&>>;

template <class K>
constexpr void CheckKey() {
    static_assert(std::is_same_v<K, int> || std::is_same_v<K, float>, "Util.List: a key function returns int or float");
}

// (index, key, element) of the first strictly largest (wantMax) or smallest key.
template <Sequence S, class F>
std::tuple<int, KeyOf<S, F>, SequenceValue<S>> Search(const S& seq, F& onGetValue, bool wantMax) {
    using K = KeyOf<S, F>;
    CheckKey<K>();
    const K start = wantMax ? std::numeric_limits<K>::lowest() : std::numeric_limits<K>::max();
    std::tuple<int, K, SequenceValue<S>> result{-1, start, SequenceValue<S>{}};
    const int count = Util::detail::CountOf(seq, wantMax ? "Util.List.GetMax" : "Util.List.GetMin");
    for (int i = 0; i < count; ++i) {
        const auto& item = Util::detail::ItemAt(seq, i);
        const K key = std::invoke(onGetValue, item);
        if (wantMax ? key > std::get<1>(result) : key < std::get<1>(result)) result = {i, key, item};
    }
    return result;
}

}  // namespace detail

// --- maximum ---
// (index, key, element) of the element with the largest key; (-1, lowest, empty) when none is taken.
template <Sequence S, class F>
auto GetMax(const S& list, F onGetValue) {
    return detail::Search(list, onGetValue, true);
}
template <Sequence S, class F>
void GetMax(const S& list, F onGetValue, int& rslI, detail::KeyOf<S, F>& rslValue, SequenceValue<S>& rslItem) {
    std::tie(rslI, rslValue, rslItem) = detail::Search(list, onGetValue, true);
}
template <Sequence S, class F>
int GetMaxIndex(const S& list, F onGetValue) {
    return std::get<0>(detail::Search(list, onGetValue, true));
}
template <Sequence S, class F>
auto GetMaxValue(const S& list, F onGetValue) {
    return std::get<1>(detail::Search(list, onGetValue, true));
}
template <Sequence S, class F>
SequenceValue<S> GetMaxItem(const S& list, F onGetValue) {
    return std::get<2>(detail::Search(list, onGetValue, true));
}

// --- minimum ---
// (index, key, element) of the element with the smallest key; (-1, max, empty) when none is taken.
template <Sequence S, class F>
auto GetMin(const S& list, F onGetValue) {
    return detail::Search(list, onGetValue, false);
}
template <Sequence S, class F>
void GetMin(const S& list, F onGetValue, int& rslI, detail::KeyOf<S, F>& rslValue, SequenceValue<S>& rslItem) {
    std::tie(rslI, rslValue, rslItem) = detail::Search(list, onGetValue, false);
}
template <Sequence S, class F>
int GetMinIndex(const S& list, F onGetValue) {
    return std::get<0>(detail::Search(list, onGetValue, false));
}
template <Sequence S, class F>
auto GetMinValue(const S& list, F onGetValue) {
    return std::get<1>(detail::Search(list, onGetValue, false));
}
template <Sequence S, class F>
SequenceValue<S> GetMinItem(const S& list, F onGetValue) {
    return std::get<2>(detail::Search(list, onGetValue, false));
}

// --- elements ---
// Element i, or the last element when i is at or past the end. A negative i or an empty sequence throws
// IndexOutOfRange.
template <Sequence S>
SequenceValue<S> GetIndexOrLast(const S& list, int i) {
    const int count = Util::detail::CountOf(list, "Util.List.GetIndexOrLast");
    if (i < 0 || count == 0)
        throw engine::IndexOutOfRange(fmt::format("Util.List.GetIndexOrLast: index [{}] of [{}] elements", i, count));
    return Util::detail::ItemAt(list, i >= count ? count - 1 : i);
}

// Appends the elements of list2 to list, in order. Linking a list to itself appends one copy of what it held.
template <class T, Sequence S>
void Link(std::vector<T>& list, const S& list2) {
    const int count = Util::detail::CountOf(list2, "Util.List.Link");
    list.reserve(list.size() + static_cast<std::size_t>(count));  // keeps list2's elements in place if it is list
    for (int i = 0; i < count; ++i) list.push_back(Util::detail::ItemAt(list2, i));
}

// Appends every value of a string-keyed dictionary to list, in the dictionary's own order.
template <class T, class M>
    requires requires(const M& m) {
        typename M::mapped_type;
        { m.begin()->first } -> std::convertible_to<std::string_view>;
    }
void Link(std::vector<T>& list, const M& dict) {
    for (const auto& entry : dict) list.push_back(entry.second);
}

// --- regrouping ---
// key -> element; a later element with the same key replaces the earlier one.
template <Sequence S, class F>
auto ToDict(const S& mainList, F onGetKey) {
    using K = std::remove_cvref_t<std::invoke_result_t<F&, const SequenceValue<S>&>>;
    std::map<K, SequenceValue<S>> dict;
    const int count = Util::detail::CountOf(mainList, "Util.List.ToDict");
    for (int i = 0; i < count; ++i) {
        const auto& item = Util::detail::ItemAt(mainList, i);
        dict.insert_or_assign(std::invoke(onGetKey, item), item);
    }
    return dict;
}

// key -> the elements with that key, in their order.
template <Sequence S, class F>
auto ToDictList(const S& mainList, F onGetKey) {
    using K = std::remove_cvref_t<std::invoke_result_t<F&, const SequenceValue<S>&>>;
    std::map<K, std::vector<SequenceValue<S>>> dict;
    const int count = Util::detail::CountOf(mainList, "Util.List.ToDictList");
    for (int i = 0; i < count; ++i) {
        const auto& item = Util::detail::ItemAt(mainList, i);
        dict[std::invoke(onGetKey, item)].push_back(item);
    }
    return dict;
}

// key1 -> (key2 -> element); key1 is computed before key2, and a later element with the same pair replaces the
// earlier one.
template <Sequence S, class F1, class F2>
auto ToDictDict(const S& mainList, F1 onGetKey1, F2 onGetKey2) {
    using T = SequenceValue<S>;
    using K1 = std::remove_cvref_t<std::invoke_result_t<F1&, const T&>>;
    using K2 = std::remove_cvref_t<std::invoke_result_t<F2&, const T&>>;
    std::map<K1, std::map<K2, T>> dict;
    const int count = Util::detail::CountOf(mainList, "Util.List.ToDictDict");
    for (int i = 0; i < count; ++i) {
        const auto& item = Util::detail::ItemAt(mainList, i);
        auto& inner = dict[std::invoke(onGetKey1, item)];
        inner.insert_or_assign(std::invoke(onGetKey2, item), item);
    }
    return dict;
}

}  // namespace Util::List
