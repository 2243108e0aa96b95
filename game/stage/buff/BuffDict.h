#pragma once

#include "game/stage/buff/BuffType.h"

#include <map>
#include <memory>

namespace Orvane::PlayStage::Buff {

class Base;

// One role's buffs: one instance of every registered kind, in ascending kind value. Made by Base::CreateDict;
// entries are never added or removed afterwards, so nested buff calls may walk it safely.
class Dict {
public:
    Dict();
    ~Dict();
    Dict(const Dict&) = delete;
    Dict& operator=(const Dict&) = delete;

    // The instance of a kind, or null when the kind is not in the dictionary. Valid as long as the dictionary.
    Base* Find(Type type) const;
    // The isOn value of that kind's instance; false for a kind that is missing.
    bool IsActive(Type type) const;
    std::size_t Count() const { return items_.size(); }
    // Instances in ascending kind value.
    const std::map<Type, std::unique_ptr<Base>>& Items() const { return items_; }

private:
    friend class Base;
    std::map<Type, std::unique_ptr<Base>> items_;
};

}  // namespace Orvane::PlayStage::Buff
