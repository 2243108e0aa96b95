#pragma once

#include "tests/game/stage/support/StageFixture.h"
#include "game/stage/card/Gun.h"
#include "game/stage/mono/Weapon.h"
#include "game/stage/role/BulletCtrler.h"
#include "game/shell/config/ConfigItemCardKinds.h"
#include "game/shell/data/DataItemCard.h"
#include "game/shell/model/ItemCardMgr.h"
#include "game/shell/model/ModelItemCard.h"
#include "engine/core/BehaviourTypes.h"
#include "engine/reflect/ClassRegistry.h"

#include <memory>
#include <vector>

namespace Orvane::PlayStage::testing {

// A weapon that notes the directions it was fired at.
class FakeWeapon : public Mono::Weapon {
public:
    std::vector<Vector3> shots;
    void Attake(Vector3 dirOrPos) override { shots.push_back(dirOrPos); }
};

// Roles holding a gun card of a chosen cooldown and reload time (the card's controller installed as the match
// installs it), with a fake weapon in the hand.
class GunFixture : public StageFixture {
protected:
    GunFixture() {
        engine::RegisterBehaviour<FakeWeapon>();
        Orvane::ItemCard::Mgr::Reset();
        Orvane::ItemCard::Mgr::SetCtrlerType(Orvane::ItemCard::Type::RPG, &registry.Add<ItemCard::Gun>());
        Floor();
    }
    ~GunFixture() override { Orvane::ItemCard::Mgr::Reset(); }

    static std::shared_ptr<Model::ItemCard::Base> GunCard(int cd, int reloadTime) {
        auto cfg = std::make_shared<Config::ItemCard::RPG>();
        cfg->id = "1003";
        cfg->type = "RPG";
        cfg->cd = cd;
        cfg->reloadTime = reloadTime;
        return Orvane::ItemCard::Mgr::CreateModel(cfg, Data::ItemCard::Base::CreateSimple(1, "1001"));
    }

    struct Armed : Built {
        Ref<FakeWeapon> weapon;
        BulletCtrler& magazine() const { return *role->bullet; }
    };
    // A role set up by the match build with the gun card (cd and reloadTime in seconds), or without any card,
    // standing on the floor with a fake weapon mounted on its body.
    Armed ArmedRole(Lineup side, int cd = 1, int reloadTime = 3, Vector3 at = {0, 0, 0}, bool withCard = true) {
        Armed a;
        static_cast<Built&>(a) = BuildRole(at);
        std::vector<std::shared_ptr<Model::ItemCard::Base>> cards;
        if (withCard) cards.push_back(GunCard(cd, reloadTime));
        a.role->OnCreate(std::make_shared<Role::Model>(0, true, Data::Role::Base::CreateSimple(0, "default"),
                                                       Side(side), std::move(cards)));
        StepFrames(1);
        for (int i = 0; i < 30 && a.role->jumpCtrler && !a.role->jumpCtrler->canJump(); ++i) StepFrames(1);
        a.weapon = engine::SceneObject::Create("Weapon", a.role->body)->AddComponent<FakeWeapon>();
        a.weapon->owner = a.role;
        a.role->weapon = a.weapon;
        return a;
    }

    std::size_t Failures() const { return log.Count(engine::LogLevel::Exception) + log.Count(engine::LogLevel::Error); }

    engine::ClassRegistry registry;
};

}  // namespace Orvane::PlayStage::testing
