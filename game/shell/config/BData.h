#pragma once

#include <boost/describe/class.hpp>

#include <string>

namespace Orvane {

// The base of every record of the JSON configuration: "_id" keys the record in its dictionary.
struct BData {
    std::string _id;
    BOOST_DESCRIBE_CLASS(BData, (), (_id), (), ())
};

}  // namespace Orvane
