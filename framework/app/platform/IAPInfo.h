#pragma once

#include "framework/core/storage/LocalStorageBB.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <memory>
#include <string>

// One entry of the purchase table: a product with its store id and caption.
class IAPInfo {
public:
    // Once: bought once (and remembered in bb); Each: bought anew each time, as coin packs are.
    enum class Type : std::int32_t { Once = 0, Each = 1 };
    BOOST_DESCRIBE_NESTED_ENUM(Type, Once, Each)

    IAPInfo(Type type, std::string id, std::string info);
    // An Each product.
    IAPInfo(std::string id, std::string info);
    // A Once product whose purchase is kept in bb.
    IAPInfo(std::string id, std::string info, std::shared_ptr<LocalStorageBBBool> bb);

    Type type = Type::Each;
    std::string id;
    std::string info;
    std::shared_ptr<LocalStorageBBBool> bb;  // none for Each products
};
