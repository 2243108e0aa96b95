#pragma once

#include "framework/app/input/IInputListener.h"
#include "framework/core/reactive/IObservable.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe/class.hpp>

#include <memory>
#include <string>

namespace Orvane::Model::Role {
class Base;
}

namespace Orvane::HomeScene {

// The home scene's stage: the player's current role in its current skin, turned by dragging anywhere the home
// screens leave free.
// - Follows the saved role choice and that role's saved skin while the scene is loaded; the model shown is
//   "Prefab/Home/Role/Skin/<role id>/<skin id>".
class Home : public engine::Behaviour, public InputModule::IInputListener {
public:
    // The live home scene component, or none.
    static engine::Ref<Home> Instance() { return instance_; }

    float rotScale = 1;                            // degrees of turn per unit of horizontal drag
    engine::Ref<engine::Transform> roleMeshRoot;   // parent of the shown model, set in the scene
    std::shared_ptr<Model::Role::Base> roleModel;  // the role shown

    // Shows the saved role's current skin again, as a change of skin would.
    void Start_Demo();

    void OnInputDown(engine::Vector2 point) override {}
    void OnInputUp(engine::Vector2 point) override {}
    void OnInputMove(engine::Vector2 delta) override;

    BOOST_DESCRIBE_CLASS(Home, (engine::Behaviour), (rotScale, roleMeshRoot), (), ())

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Listen(bool isOn);
    void On_usingRoleId_VC(std::string nv, std::string ov);
    void On_useSkinId_VC(std::string nv, std::string ov);
    void FollowSkin(bool isOn);
    void ShowSkin(const std::string& skinId);

    static inline engine::Ref<Home> instance_;
};

ENGINE_TYPE_NAME(Home, "Orvane.HomeScene.Home")

}  // namespace Orvane::HomeScene
