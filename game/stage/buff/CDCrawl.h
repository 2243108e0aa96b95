#pragma once

#include "game/stage/buff/Crawl.h"

#include <boost/describe.hpp>

namespace Orvane::PlayStage::Buff {

// A crawl inside a lock area: as Crawl, with status Locking, for the role's lock time. Each lock lowers the
// role's lockTime by 1 (never below 1) before its duration is read: lockUnitTime x lockTime, so with the
// defaults 60, 45, 30, 15 s and 15 s for every later lock. Running out kills the role.
class CDCrawl : public Crawl {
public:
    float cd() const override;

    BOOST_DESCRIBE_CLASS(CDCrawl, (Crawl), (), (), ())

protected:
    void OnStart(const engine::Box& arg) override;
    void OnTimesup() override;
};
ENGINE_TYPE_NAME(CDCrawl, "Orvane.PlayStage.Buff.CDCrawl")

}  // namespace Orvane::PlayStage::Buff
