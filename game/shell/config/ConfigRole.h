#pragma once

#include "game/shell/common/Lineup.h"
#include "game/shell/config/ConfigBase.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Orvane::Config::Role {

// One role's configuration, built wholly in code: "E1001" (escaper) and "H1001" (hunter).
// - The statics are built on first use and live for the run (Reset drops them for tests). Main thread only.
class Base : public Config::Base {
public:
    using Ptr = std::shared_ptr<const Base>;

    Lineup lineup = Lineup::Escaper;
    std::string baseMsg;
    std::string bgStroy;
    std::vector<std::int32_t> lvupExps;
    std::vector<std::string> skinIds;  // the skins whose ownership is saved per role

    bool isEscaper() const { return lineup == Lineup::Escaper; }
    bool isHunter() const { return lineup == Lineup::Hunter; }

    // --- statics, valid for the run ---
    // E1001, H1001 in this order.
    static const std::vector<Ptr>& List();
    static const std::map<std::string, Ptr, std::less<>>& Dict();
    // The roles a new player owns; element 0 is the one a new player starts with.
    static const std::vector<std::string>& Standard();
    // The elements of List of each side, in order.
    static const std::vector<Ptr>& Escapers();
    static const std::vector<Ptr>& Hunters();

    // A new array of the elements for which predicate is true, in their order.
    template <class T, class Predicate>
    static std::vector<T> Pick(const std::vector<T>& array, Predicate predicate) {
        std::vector<T> picked;
        for (const T& element : array)
            if (predicate(element)) picked.push_back(element);
        return picked;
    }

    // Drops the built configurations; the next use builds them again. For tests.
    static void Reset();
};

}  // namespace Orvane::Config::Role
