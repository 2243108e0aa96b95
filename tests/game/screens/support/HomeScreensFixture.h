#pragma once

#include "tests/game/support/GameFixture.h"
#include "game/shell/config/ConfigItemCard.h"
#include "game/shell/config/ItemCardData.h"
#include "game/shell/config/JsonManager.h"
#include "game/shell/model/ItemCardMgr.h"
#include "framework/app/ui/UIBase.h"
#include "framework/core/util/Util.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Orvane::testing {

// The game booted to its home page, with taps by object name as a player's finger would make them.
class HomeScreensFixture : public GameFixture {
protected:
    // Boots to the home page and waits for the fade into the home scene to end, so that taps reach the page.
    bool BootHome() {
        if (!Boot()) return false;
        AdvanceSeconds(1.5);
        return CurrentPage() == "HomePage";
    }

    // The first object named name below from (from included), depth first; none when absent.
    static engine::Ref<engine::SceneObject> FindNamed(engine::Transform& from, std::string_view name) {
        if (from.Owner().Name() == name) return engine::Ref<engine::SceneObject>(from.Owner());
        for (std::size_t i = 0; i < from.ChildCount(); ++i)
            if (engine::Ref<engine::SceneObject> found = FindNamed(*from.Child(i), name)) return found;
        return {};
    }

    // Taps the screen point at the centre of the object named name on the screen; true when the tap hit it (or a
    // part of it).
    bool TapOn(const engine::Ref<UIBase>& screen, std::string_view name) {
        if (!screen) return false;
        engine::Ref<engine::SceneObject> target = FindNamed(screen->GetTransform(), name);
        if (!target) {
            ADD_FAILURE() << "no object [" << name << "] on " << screen->Owner().Name();
            return false;
        }
        engine::Ref<engine::SceneObject> hit = engine::EventSystem::Current()->TapObject(Util::GetFullPath(target));
        StepFrames(1);
        return hit && (hit == target || hit->GetTransform().IsChildOf(target->GetTransform()));
    }

    // Changes the configuration record of card id as edit says, after the configuration has loaded; the card
    // registries are built again from the records at their next use.
    static void EditCardRecord(std::string_view id, const std::function<void(ItemCardData&)>& edit) {
        RecordDict<std::shared_ptr<const ItemCardData>> records;
        for (const auto& [key, record] : JsonManager::GetInstance().ItemCardDict) {
            if (key != id || !record) {
                records.try_emplace(key, record);
                continue;
            }
            auto changed = std::make_shared<ItemCardData>(*record);
            edit(*changed);
            records.try_emplace(key, std::move(changed));
        }
        JsonManager::GetInstance().ItemCardDict = std::move(records);
        Config::ItemCard::Base::Reset();
        ItemCard::Mgr::Reset();
    }

    // The local wall clock at noon of the date (the fixture's local time is UTC).
    void SetLocalDate(std::chrono::year_month_day date) {
        clock->SetUtc(std::chrono::sys_days{date} + std::chrono::hours{12});
    }
};

}  // namespace Orvane::testing
