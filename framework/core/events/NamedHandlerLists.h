#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Handler lists by name, shared by the event centres and the blackboard. Each list is held through a shared_ptr so
// a dispatch can keep it alive while handlers clear or replace the table entry.
template <class Handler>
struct NamedHandlerLists {
    using List = std::vector<Handler>;
    using Table = std::map<std::string, std::shared_ptr<List>, std::less<>>;

    // Appends handler to the list of name unless that list already holds it.
    static void AddOnce(Table& table, std::string_view name, Handler handler) {
        auto it = table.find(name);
        if (it == table.end()) {
            table.emplace(std::string(name), std::make_shared<List>(1, std::move(handler)));
            return;
        }
        List& list = *it->second;
        if (std::find(list.begin(), list.end(), handler) == list.end()) list.push_back(std::move(handler));
    }

    // Removes the first entry equal to handler from the list of name; a list left empty leaves the table.
    static void RemoveFirst(Table& table, std::string_view name, const Handler& handler) {
        auto it = table.find(name);
        if (it == table.end()) return;
        List& list = *it->second;
        auto at = std::find(list.begin(), list.end(), handler);
        if (at != list.end()) list.erase(at);
        if (list.empty()) table.erase(it);
    }
};
