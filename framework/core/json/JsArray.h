#pragma once

#include "engine/base/Failure.h"

#include <fmt/format.h>

#include <cstddef>
#include <utility>
#include <vector>

// A list of configuration data read leniently: past its end it gives T's empty value instead of failing.
// - Item(i): element i, T{} at or past the end; IndexOutOfRange for a negative index.
// - Item(i, value): replaces element i and never grows the list; IndexOutOfRange outside [0, size).
// NOTE: Item hides nothing of std::vector: at() and operator[] keep their own rules.
template <class T>
class JsArray : public std::vector<T> {
public:
    using std::vector<T>::vector;

    T Item(int i) const {
        if (i < 0) throw engine::IndexOutOfRange(fmt::format("JsArray: index [{}] is negative", i));
        if (static_cast<std::size_t>(i) >= this->size()) return T{};
        return (*this)[static_cast<std::size_t>(i)];
    }
    void Item(int i, T value) {
        if (i < 0 || static_cast<std::size_t>(i) >= this->size())
            throw engine::IndexOutOfRange(fmt::format("JsArray: index [{}] is outside 0..{}", i, this->size()));
        (*this)[static_cast<std::size_t>(i)] = std::move(value);
    }
};
