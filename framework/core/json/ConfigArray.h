#pragma once

#include "engine/base/Failure.h"

#include <fmt/format.h>

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

// A read-only table of configuration rows whose index past the end gives the last row, so a level beyond the
// table uses its top entry.
// - The rows are the caller's array, shared and not copied; the last row is copied when the table is made and
//   stays as it was then.
template <class T>
class ConfigArray {
public:
    // MissingObject for none, IndexOutOfRange for an empty array (it has no last row).
    explicit ConfigArray(std::shared_ptr<std::vector<T>> datas) : _datas(std::move(datas)), _last(LastOf(_datas)) {}

    // Row i, or last() at or past the end; IndexOutOfRange for a negative index.
    const T& Item(int i) const {
        if (i < 0) throw engine::IndexOutOfRange(fmt::format("ConfigArray: index [{}] is negative", i));
        if (static_cast<std::size_t>(i) >= _datas->size()) return _last;
        return (*_datas)[static_cast<std::size_t>(i)];
    }
    int Length() const { return static_cast<int>(_datas->size()); }
    const T& last() const { return _last; }

private:
    static T LastOf(const std::shared_ptr<std::vector<T>>& datas) {
        if (!datas) throw engine::MissingObject("ConfigArray: made from none");
        if (datas->empty())
            throw engine::IndexOutOfRange("ConfigArray: made from an empty array, which has no last row");
        return datas->back();
    }

    std::shared_ptr<std::vector<T>> _datas;  // never none
    T _last;
};
