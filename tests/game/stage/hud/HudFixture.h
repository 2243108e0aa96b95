#pragma once

#include "tests/game/stage/support/LifeFixture.h"
#include "game/stage/card/Gun.h"
#include "game/stage/hud/BuffItem.h"
#include "game/stage/hud/BuffPanel.h"
#include "game/stage/hud/HeadPanel.h"
#include "game/shell/config/ConfigItemCardKinds.h"
#include "game/shell/data/DataItemCard.h"
#include "game/shell/model/ItemCardMgr.h"
#include "game/shell/model/ModelItemCard.h"
#include "framework/core/res/ResMgr.h"
#include "engine/core/Transform.h"
#include "engine/res/Resources.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Orvane::PlayStage::testing {

// Roles cloned from the role template with its head panel, set up as the match build sets them up, on the floor
// of a stage with the run's buff kinds.
class HudFixture : public LifeFixture {
protected:
    HudFixture() {
        engine::Resources::Root(engine::Resources::DefaultRoot());
        Orvane::ItemCard::Mgr::Reset();
        Orvane::ItemCard::Mgr::SetCtrlerType(Orvane::ItemCard::Type::RPG, &cards_.Add<ItemCard::Gun>());
    }
    ~HudFixture() override { Orvane::ItemCard::Mgr::Reset(); }

    struct Shown {
        Ref<RoleBase> role;
        Ref<HeadPanel> panel;
        std::shared_ptr<Role::Model> model;  // kept here too, so a test can outlive the role with it
        BuffPanel& buffs() const { return *panel->buffPanel; }
    };

    // A role of the template ("Prefab/Stage/Role/AI" or ".../Player") set up with a model of side.
    // skin: a skin template to wear. withGun: the role holds a gun card (1 s between shots, 3 s to reload).
    Shown FromTemplate(Lineup side, bool withPlayer = true, int index = 0, Vector3 at = {0, 0, 0},
                       const char* path = "Prefab/Stage/Role/AI", bool withGun = false, const char* skin = nullptr) {
        Shown s;
        Ref<engine::SceneObject> go = MgrBase::ResMgr::LoadInstan(path);
        EXPECT_TRUE(go) << ::testing::PrintToString(log.Texts(engine::LogLevel::Error));
        if (!go) return s;
        go->GetTransform().Position(at);
        s.role = go->GetComponent<RoleBase>();
        if (skin) {
            Ref<engine::SceneObject> made = MgrBase::ResMgr::LoadInstan(skin);
            EXPECT_TRUE(made) << skin;
            if (made) s.role->SetSkin(Ref<engine::Transform>(made->GetTransform()));
        }
        std::vector<std::shared_ptr<Model::ItemCard::Base>> cards;
        if (withGun) {
            auto cfg = std::make_shared<Config::ItemCard::RPG>();
            cfg->id = "1003";
            cfg->type = "RPG";
            cfg->cd = 1;
            cfg->reloadTime = 3;
            cards.push_back(Orvane::ItemCard::Mgr::CreateModel(cfg, Data::ItemCard::Base::CreateSimple(1, "1001")));
        }
        s.model = std::make_shared<Role::Model>(index, withPlayer, Data::Role::Base::CreateSimple(0, "default"),
                                                Side(side), std::move(cards));
        s.role->OnCreate(s.model);
        s.panel = s.role->headPanel;
        EXPECT_TRUE(s.panel);
        StepFrames(1);
        return s;
    }

    // The buff row's icons that show, in sibling order, by the kind of the buff each one shows.
    static std::vector<std::string> Icons(const Shown& s) {
        std::vector<std::string> kinds;
        const engine::Transform& row = s.buffs().GetTransform();
        for (std::size_t i = 0; i < row.ChildCount(); ++i) {
            engine::SceneObject& o = row.Child(i)->Owner();
            Ref<BuffItem> item = o.GetComponent<BuffItem>();
            if (!o.ActiveSelf() || !item) continue;
            kinds.push_back(item->buff() ? engine::EnumName(item->buff()->type) : std::string("?"));
        }
        return kinds;
    }
    // Errors and exceptions logged, less those of templates that other work adds to the assets (the dash's
    // streaks, a car of no skin): their loader logs an error and the failure of the clone it could not make.
    std::vector<std::string> Faults() const {
        std::vector<std::string> faults;
        for (engine::LogLevel level : {engine::LogLevel::Error, engine::LogLevel::Exception})
            for (const std::string& text : log.Texts(level))
                if (!text.starts_with("[Load][Error]") && !text.starts_with("res: [") &&
                    text.find("Instantiate of an object that is none") == std::string::npos)
                    faults.push_back(text);
        return faults;
    }
    // Every icon object of the row, shown or not, the template included.
    static std::size_t IconObjects(const Shown& s) {
        std::size_t n = 0;
        const engine::Transform& row = s.buffs().GetTransform();
        for (std::size_t i = 0; i < row.ChildCount(); ++i) n += row.Child(i)->Owner().GetComponent<BuffItem>() ? 1 : 0;
        return n;
    }

private:
    engine::ClassRegistry cards_;  // the gun card's controller class
};

}  // namespace Orvane::PlayStage::testing
