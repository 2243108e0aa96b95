#pragma once

#include "game/shell/common/ItemCardType.h"
#include "game/shell/config/ConfigItemCard.h"
#include "game/shell/config/ConfigItemCardKinds.h"
#include "game/shell/data/DataItemCard.h"
#include "framework/core/reactive/Observable.h"
#include "engine/core/Object.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>

namespace Orvane {
namespace ItemCard {
class Mgr;
}

namespace Model::ItemCard {

// One card's model: its configuration joined with its data, saved or made for a match. Made by
// ItemCard::Mgr::CreateModel, which fills the fields and calls Init; the kinds below add their typed configuration.
class Base : public engine::Object {
public:
    ::Orvane::ItemCard::Type type = ::Orvane::ItemCard::Type::Rushing;
    std::shared_ptr<const Config::ItemCard::Base> config;
    std::shared_ptr<Data::ItemCard::Base> data;
    std::shared_ptr<Data::ItemCard::MyData> myData;  // the same object as data when it is saved, else null
    Observable<float> cooldown;                      // seconds, from config->cd
    Observable<std::int32_t> cost;                   // coins, from config->cost

    // Sets cooldown and cost to the configuration's values, as new values: handlers subscribed before are dropped.
    virtual void Init();

    BOOST_DESCRIBE_CLASS(Base, (), (), (), ())

protected:
    friend class ::Orvane::ItemCard::Mgr;
    // Sets the kind's typed configuration (tConfig) when cfg is of the kind's class; the base has none.
    virtual void SetKindConfig(const std::shared_ptr<const Config::ItemCard::Base>& cfg) {}
};
ENGINE_TYPE_NAME(Base, "Orvane.Model.ItemCard.Base")

// A kind with a typed configuration of class TConfig (null when the model's configuration is of another class).
template <class TConfig, class TBase = Base>
class WithConfig : public TBase {
public:
    std::shared_ptr<const TConfig> tConfig;

protected:
    void SetKindConfig(const std::shared_ptr<const Config::ItemCard::Base>& cfg) override {
        tConfig = std::dynamic_pointer_cast<const TConfig>(cfg);
    }
};

class Rushing : public WithConfig<Config::ItemCard::Rushing> {
public:
    BOOST_DESCRIBE_CLASS(Rushing, (Base), (), (), ())
};
ENGINE_TYPE_NAME(Rushing, "Orvane.Model.ItemCard.Rushing")

class Grenade : public WithConfig<Config::ItemCard::Grenade> {
public:
    BOOST_DESCRIBE_CLASS(Grenade, (Base), (), (), ())
};
ENGINE_TYPE_NAME(Grenade, "Orvane.Model.ItemCard.Grenade")

// The base of the cards that fire bullets.
class Gun : public Base {
public:
    std::shared_ptr<const Config::ItemCard::Gun> gunConfig;  // the configuration when it is a gun's, else null

    void Init() override;

    BOOST_DESCRIBE_CLASS(Gun, (Base), (), (), ())
};
ENGINE_TYPE_NAME(Gun, "Orvane.Model.ItemCard.Gun")

class RPG : public WithConfig<Config::ItemCard::RPG, Gun> {
public:
    BOOST_DESCRIBE_CLASS(RPG, (Gun), (), (), ())
};
ENGINE_TYPE_NAME(RPG, "Orvane.Model.ItemCard.RPG")

class HighJump : public WithConfig<Config::ItemCard::HighJump> {
public:
    BOOST_DESCRIBE_CLASS(HighJump, (Base), (), (), ())
};
ENGINE_TYPE_NAME(HighJump, "Orvane.Model.ItemCard.HighJump")

class MedicalBox : public WithConfig<Config::ItemCard::MedicalBox> {
public:
    BOOST_DESCRIBE_CLASS(MedicalBox, (Base), (), (), ())
};
ENGINE_TYPE_NAME(MedicalBox, "Orvane.Model.ItemCard.MedicalBox")

class Drive : public WithConfig<Config::ItemCard::Drive> {
public:
    BOOST_DESCRIBE_CLASS(Drive, (Base), (), (), ())
};
ENGINE_TYPE_NAME(Drive, "Orvane.Model.ItemCard.Drive")

class Cube : public WithConfig<Config::ItemCard::Cube> {
public:
    BOOST_DESCRIBE_CLASS(Cube, (Base), (), (), ())
};
ENGINE_TYPE_NAME(Cube, "Orvane.Model.ItemCard.Cube")

}  // namespace Model::ItemCard

// Registers the card model classes under their full names ("Orvane.Model.ItemCard.RPG"); adding them again is
// harmless. ItemCard::Mgr calls it before it looks the classes up.
void RegisterShellModelTypes(engine::ClassRegistry& registry);

}  // namespace Orvane
