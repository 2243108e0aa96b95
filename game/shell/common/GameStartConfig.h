#pragma once

#include <memory>
#include <vector>

namespace Orvane {

namespace Config::Role {
class Base;
}
namespace Config::ItemCard {
class Base;
}
namespace Data::Role {
class Base;
}
namespace Data::ItemCard {
class Base;
}

// The player's choices for one match, as the game manager collects them from the home screens; the match build
// turns them into the match's roles. Also the payload of GameEvent::OnStageInit.
struct GameStartConfig {
    std::shared_ptr<const Config::Role::Base> roleConfig;  // the role the player plays
    std::shared_ptr<Data::Role::Base> roleData;            // its data for the match; useSkinId is the skin worn
    std::vector<std::shared_ptr<const Config::ItemCard::Base>> cardConfigs;  // the cards taken, in loadout order
    std::vector<std::shared_ptr<Data::ItemCard::Base>> cardDatas;  // one per element of cardConfigs, same order
};

}  // namespace Orvane
