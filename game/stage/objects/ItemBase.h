#pragma once

#include "engine/core/Behaviour.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>

namespace Orvane::PlayStage {

// The root of the stage's interactive objects (readables and pickables).
class ItemBase : public engine::Behaviour {
public:
    // The class name, used in log texts and in the names of the object's reactive values.
    virtual std::string_view ClassName() const { return "ItemBase"; }
    // A debug line of the object; none by default.
    virtual void Log(const std::string& fn, const std::string& msg) {}

    BOOST_DESCRIBE_CLASS(ItemBase, (engine::Behaviour), (), (), ())

protected:
    ItemBase() = default;
    void Awake() override {}
};

}  // namespace Orvane::PlayStage
