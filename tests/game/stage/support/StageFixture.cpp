/*
 * Builds in code a skin that a role can wear: an animator with its controller, a capsule torso
 * and, on request, the chain of objects that RoleBase::WEAPON_ROOT_PATH names. The skin stays
 * inactive while its parts are added and is switched on last, so they wake on a finished object.
 */
#include "tests/game/stage/support/StageFixture.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

#include <string_view>

namespace Orvane::PlayStage::testing {

Ref<engine::Transform> StageFixture::MakeSkin(bool withBone) {
    Ref<engine::SceneObject> skin = engine::SceneObject::Create("Skin");
    skin->SetActive(false);
    Ref<engine::Animator> anr = skin->AddComponent<engine::Animator>();
    engine::AnimatorController c;
    c.name = "Role";
    for (const char* b :
         {"IsMove", "IsJump", "IsFall", "IsDizzy", "IsBeDrag", "IsCrawl", "IsWalk", "IsRun", "IsRush", "IsKneel"})
        c.parameters.push_back({.name = b, .type = engine::AnimatorParameterType::Bool});
    c.parameters.push_back({.name = "Attake", .type = engine::AnimatorParameterType::Trigger});
    engine::AnimatorLayer base{.name = "Base", .defaultWeight = 1, .defaultState = "Idle"};
    for (const char* s : {"Idle", "AnyState", "AnyMoveState"}) base.states.push_back({.name = s});
    // Weight 0 keeps this layer from affecting the pose until something raises it.
    engine::AnimatorLayer weapon{.name = "Weapon", .defaultWeight = 0, .defaultState = "Hold"};
    weapon.states.push_back({.name = "Hold"});
    c.layers = {base, weapon};
    anr->controller = c;
    Ref<engine::SceneObject> torso =
        engine::Primitives::Create(engine::PrimitiveType::Capsule, Ref<engine::Transform>(skin->GetTransform()));
    torso->Name("Torso");
    if (withBone) {
        Ref<engine::Transform> at(skin->GetTransform());
        std::string_view path = RoleBase::WEAPON_ROOT_PATH;
        // Each pass cuts the first name off the path and hangs an object of that name under the
        // previous one. A path "A/B" gives A under the skin, then B under A; without a further
        // slash the rest is the last name and the loop ends.
        while (!path.empty()) {
            const std::size_t slash = path.find('/');
            const std::string_view part = path.substr(0, slash);
            at = Ref<engine::Transform>(engine::SceneObject::Create(std::string(part), at)->GetTransform());
            path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        }
    }
    skin->SetActive(true);
    return Ref<engine::Transform>(skin->GetTransform());
}

}  // namespace Orvane::PlayStage::testing
