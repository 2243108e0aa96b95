/*
 * Turns a role's buff changes into icons lent by a pool. OnInit makes one record per buff it finds
 * and binds that record's own handler to the buff's on/off value; from then on a change reaches
 * the record, which borrows or returns its icon through the panel. The dictionary owns the
 * records, so they are unsubscribed before they are dropped.
 */
#include "game/stage/hud/BuffPanel.h"

#include "game/stage/buff/BuffBase.h"
#include "game/stage/buff/BuffDict.h"
#include "game/stage/role/RoleBase.h"
#include "framework/core/pool/ComponentPool.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Orvane::PlayStage {

namespace {
using OnHandler = IObservable<bool>::Handler;
}

void BuffPanel::BuffInfo::On_isOn_VC(const bool& nv, const bool&) {
    BuffPanel* row = panel.Get();
    if (!row) return;
    if (nv) {
        // A repeated "on" keeps the icon already held, so a record never borrows two.
        if (item || !row->pool || !buff) return;
        item = row->pool->Get();
        if (item) item->OnShow(*buff);
        return;
    }
    if (!item) {
        item = {};  // an icon destroyed meanwhile: nothing to give back
        return;
    }
    item->OnHide();
    // The pool needs no check here: an icon held by the record came from it.
    row->pool->Recycle(item);
    item = {};
}

void BuffPanel::OnInit(RoleBase& owner) {
    // Icons go back before Unbind, which only hides them and then clears the records that hold
    // them.
    for (auto& [type, info] : dict) {
        if (!info->item) continue;
        info->item->OnHide();
        pool->Recycle(info->item);
        info->item = {};
    }
    Unbind();
    role = engine::Ref<RoleBase>(owner);
    if (!pool) {
        if (buffItemPfb)
            pool = std::make_unique<ComponentPool<BuffItem>>(buffItemPfb,
                                                             engine::Ref<engine::Transform>(GetTransform()), true);
        else
            engine::Log::Error("hud: the buff row [{}] has no icon template, so its buffs show no icon",
                               Owner().Name());
    }
    if (!owner.buffs) return;
    for (Buff::Type type : showingBuffType) {
        Buff::Base* buff = owner.buffs->Find(type);
        if (!buff) continue;
        auto info = std::make_unique<BuffInfo>();
        info->panel = engine::Ref<BuffPanel>(*this);
        info->buff = engine::Ref<Buff::Base>(*buff);
        buff->isOn.On(OnHandler::Bind<&BuffInfo::On_isOn_VC>(*info));
        dict[buff->type] = std::move(info);
    }
}

void BuffPanel::Unbind() {
    for (auto& [type, info] : dict) {
        // The handler is rebuilt from the same method and record as in OnInit, so that it names
        // the same subscription.
        if (Buff::Base* buff = info->buff.Get()) buff->isOn.Off(OnHandler::Bind<&BuffInfo::On_isOn_VC>(*info));
        if (BuffItem* item = info->item.Get()) item->OnHide();
    }
    dict.clear();
    role = {};
}

const BuffPanel::BuffInfo* BuffPanel::Info(Buff::Type type) const {
    auto it = dict.find(type);
    return it == dict.end() ? nullptr : it->second.get();
}

void BuffPanel::OnDestroy() { Unbind(); }

}  // namespace Orvane::PlayStage
