#pragma once

#include "engine/base/Failure.h"

#include <fmt/format.h>

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Orvane {

// A dictionary from "_id" to record that keeps the order in which the records were added (the order of the file),
// so a walk over it shows the records as the file lists them. Lookups go through an index by id.
// - Iterators and references stay valid until the next try_emplace or clear.
template <class Value>
class RecordDict {
public:
    using Entry = std::pair<std::string, Value>;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    // Adds value under id at the end unless id is already there (the first one wins); true when it was added.
    bool try_emplace(std::string id, Value value) {
        auto [at, added] = index_.try_emplace(std::move(id), entries_.size());
        if (added) entries_.emplace_back(at->first, std::move(value));
        return added;
    }
    void clear() {
        entries_.clear();
        index_.clear();
    }

    // --- reading, in the order of adding ---
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    // --- lookup by id ---
    // The entry under id; end() when there is none.
    const_iterator find(std::string_view id) const {
        auto found = index_.find(id);
        return found == index_.end() ? end() : entries_.begin() + static_cast<std::ptrdiff_t>(found->second);
    }
    bool contains(std::string_view id) const { return index_.contains(id); }
    // The value under id; throws MissingKey when there is none.
    const Value& at(std::string_view id) const {
        auto found = find(id);
        if (found == end()) throw engine::MissingKey(fmt::format("config: no record [{}]", id));
        return found->second;
    }

private:
    std::vector<Entry> entries_;                             // in the order of adding
    std::map<std::string, std::size_t, std::less<>> index_;  // id -> position in entries_
};

}  // namespace Orvane
