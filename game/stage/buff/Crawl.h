#pragma once

#include "game/stage/buff/MoveState.h"

#include <boost/describe.hpp>

namespace Orvane::PlayStage::Buff {

// A knocked-down escaper crawling, until it is rescued or dragged: slowed by 0.8, no jumping or attacking, status
// Knocked. Blocks and ends every kind but BeDrag and BeLoad (also Crawl and CDCrawl). The argument is not read.
class Crawl : public MoveState {
public:
    // The kinds it blocks and excludes; CDCrawl shares it.
    static const TypeSet& Set();

    std::optional<TypeSet> block() const override { return Set(); }
    std::optional<TypeSet> exclude() const override { return Set(); }
    MulStartType mulStartType() const override { return MulStartType::None; }
    Role::AnimeState::MoveType moveType() const override { return Role::AnimeState::MoveType::Crawl; }
    float moveMul() const override { return -0.8f; }

    BOOST_DESCRIBE_CLASS(Crawl, (MoveState), (), (), ())

protected:
    void OnStart(const engine::Box& arg) override;
    void OnEnd(const engine::Box& arg) override;
};
ENGINE_TYPE_NAME(Crawl, "Orvane.PlayStage.Buff.Crawl")

}  // namespace Orvane::PlayStage::Buff
