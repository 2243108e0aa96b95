#pragma once

#include <boost/describe/class.hpp>

#include <string>

namespace UBDA {

// One analytics message of three levels (group, item, value), each level twice: a key for machines (e) and a
// label for people (c). The level-3 label is what the analytics SDK receives as the value.
struct Msg {
    std::string lv1e;  // the event group, e.g. "button"
    std::string lv1c;  // e.g. "按键"
    std::string lv2e;  // the item, e.g. "home"; the name of the event's one attribute
    std::string lv2c;
    std::string lv3e;  // the value; empty until the first send of a valued sender
    std::string lv3c;  // the value's label, the attribute's value

    friend bool operator==(const Msg&, const Msg&) = default;
};
BOOST_DESCRIBE_STRUCT(Msg, (), (lv1e, lv1c, lv2e, lv2c, lv3e, lv3c))

}  // namespace UBDA
