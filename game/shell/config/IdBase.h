#pragma once

#include <string>

namespace Orvane {

// The base of every code-built configuration: its id keys the configuration dictionaries.
class IdBase {
public:
    virtual ~IdBase() = default;

    std::string id;

    // The key selector of every configuration dictionary.
    static const std::string& GetId(const IdBase& cfg) { return cfg.id; }
};

}  // namespace Orvane
