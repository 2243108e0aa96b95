#pragma once

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <functional>
#include <string>

// Kinds of ad the platform front asks for.
enum class ADType : std::int32_t { Banner = 0, Video = 1, VideoSkipable = 2 };
BOOST_DESCRIBE_ENUM(ADType, Banner, Video, VideoSkipable)

// Why an ad did not pay out.
enum class ADFailReason : std::int32_t { None = 0, NotReady = 1, NotCpl = 2, Error = 3 };
BOOST_DESCRIBE_ENUM(ADFailReason, None, NotReady, NotCpl, Error)

// Why a purchase did not go through.
enum class IAPFailReason : std::int32_t { None = 0, NotCpl = 1 };
BOOST_DESCRIBE_ENUM(IAPFailReason, None, NotCpl)

// Outcome of one ad request. A controller may hand the same record to several callbacks: read it, never change it.
struct ADResult {
    bool isSuccess = false;
    ADFailReason failReason = ADFailReason::None;
    std::int32_t errorCode = 0;  // no controller sets it
};

// Bookkeeping of one ad request, for controllers that track their requests; the front never makes one.
struct ADContext {
    ADType type = ADType::Banner;
    std::string slot;
    std::int32_t id = 0;
    ADResult result;
};

// Outcome of one purchase.
struct IAPResult {
    bool isSuccess = false;
    IAPFailReason failReason = IAPFailReason::None;
};

// Callbacks of the platform requests; an empty one is "not given" and is never called.
using ADResultAction = std::function<void(const ADResult&)>;
using ADShowAction = std::function<void()>;
using IAPResultAction = std::function<void(const IAPResult&)>;
