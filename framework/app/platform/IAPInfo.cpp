/*
 * Builds purchase entries through one common constructor: leaving out the type gives Each, handing
 * over a stored flag gives Once.
 */
#include "framework/app/platform/IAPInfo.h"

#include <utility>

IAPInfo::IAPInfo(Type type, std::string id, std::string info) : type(type), id(std::move(id)), info(std::move(info)) {}

IAPInfo::IAPInfo(std::string id, std::string info) : IAPInfo(Type::Each, std::move(id), std::move(info)) {}

IAPInfo::IAPInfo(std::string id, std::string info, std::shared_ptr<LocalStorageBBBool> bb)
    : IAPInfo(Type::Once, std::move(id), std::move(info)) {
    // Set in the body because a delegating constructor cannot initialize members itself.
    this->bb = std::move(bb);
}
