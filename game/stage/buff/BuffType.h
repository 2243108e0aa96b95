#pragma once

#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Orvane::PlayStage::Buff {

// The buff kinds; each value is a distinct bit and is the key of the kind everywhere. A member's name is also
// the last part of the kind's class name, "Orvane.PlayStage.Buff.<name>".
enum class Type : std::int32_t {
    Rushing = 2,
    HighJump = 4,
    Traped = 8,
    Dress = 16,
    Dizzy = 32,
    Crawl = 64,
    CDCrawl = 128,
    Kneel = 256,
    BeDrag = 512,
    MiniCure = 1024,
    Drive = 2048,
    BeLoad = 4096,
};
BOOST_DESCRIBE_ENUM(Type, Rushing, HighJump, Traped, Dress, Dizzy, Crawl, CDCrawl, Kneel, BeDrag, MiniCure, Drive,
                    BeLoad)

}  // namespace Orvane::PlayStage::Buff
