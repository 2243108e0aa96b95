#pragma once

#include "game/shell/model/ModelRole.h"

#include <map>
#include <memory>
#include <string>

namespace Orvane::Role {

// The role registry: the player's saved model of every configured role ("E1001", "H1001").
// - Built on first use; lives for the run (Reset drops it for tests). Main thread only.
class Mgr {
public:
    using ModelPtr = std::shared_ptr<Model::Role::Base>;

    // Valid for the run.
    static const std::map<std::string, ModelPtr, std::less<>>& myModels();

    // A role model over data (saved or not), not entered in the registry; MissingObject for a null argument.
    static ModelPtr CreateModel(const std::shared_ptr<const Config::Role::Base>& cfg,
                                const std::shared_ptr<Data::Role::Base>& data);

    // The first-play set-up: the standard roles get level 1 and own their "default" skin.
    static void SetStandardData();

    // Drops the registry and its models. For tests.
    static void Reset();
};

}  // namespace Orvane::Role
