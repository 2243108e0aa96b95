#pragma once

#include "game/stage/objects/ItemPickable.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeName.h"
#include "engine/ui/Sprite.h"

#include <boost/describe.hpp>

#include <memory>
#include <string_view>

namespace Orvane::PlayStage::Mono {

// A disguise lying on the ground, spinning: the first role that touches it and has none yet takes it (its look
// and its icon) and the item goes; a role that holds one already leaves it there.
// - Taken once: a second touch in the frame it goes finds it taken.
class Dress : public ItemPickable {
public:
    float rotSpeed = 90;                        // degrees a second about the world vertical
    engine::Ref<engine::Transform> animeRoot;   // what spins
    std::shared_ptr<const engine::Sprite> sp;   // the player's dress button shows it
    engine::Ref<engine::SceneObject> modelPfb;  // the look the role puts on

    std::string_view ClassName() const override { return "Dress"; }
    void OnRolePick(RoleBase& role) override;
    bool isTaken() const { return taken_; }

    BOOST_DESCRIBE_CLASS(Dress, (ItemPickable), (rotSpeed, animeRoot, sp, modelPfb), (), ())

protected:
    void Update() override;

private:
    bool taken_ = false;
};
ENGINE_TYPE_NAME(Dress, "Orvane.PlayStage.Mono.Dress")

}  // namespace Orvane::PlayStage::Mono
