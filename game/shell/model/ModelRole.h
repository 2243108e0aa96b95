#pragma once

#include "game/shell/config/ConfigRole.h"
#include "game/shell/data/DataRole.h"

#include <memory>

namespace Orvane::Model::Role {

// One role's model: its configuration joined with its data, saved or made for a match.
class Base {
public:
    virtual ~Base() = default;

    std::shared_ptr<const Config::Role::Base> config;
    std::shared_ptr<Data::Role::Base> data;
    std::shared_ptr<Data::Role::MyData> myData;  // the same object as data when it is saved, else null

    // Called once the fields are set; the base does nothing.
    virtual void Init() {}
};

}  // namespace Orvane::Model::Role
