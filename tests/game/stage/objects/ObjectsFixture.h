#pragma once

#include "tests/game/stage/support/StageFixture.h"
#include "game/stage/objects/Door.h"
#include "game/stage/objects/EscapeDoor.h"
#include "game/stage/objects/Exit.h"
#include "game/stage/objects/IUnlockCtrler.h"
#include "game/stage/objects/KeyBox.h"
#include "game/stage/objects/LockDoor.h"
#include "game/stage/objects/ReadablePanel.h"
#include "game/stage/objects/ReadablePanel_EscapeDoor.h"
#include "game/stage/objects/ReadablePanel_KeyBox.h"
#include "game/stage/objects/ReadablePanel_LockDoor.h"
#include "game/stage/stage/Stage.h"
#include "engine/core/BehaviourTypes.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace Orvane::PlayStage::testing {

// An answerer that keeps the last challenge it was shown and answers when told to.
class FakeUnlock : public IUnlockCtrler {
public:
    std::string name;
    std::vector<std::string>* journal = nullptr;  // "<name> asked <count>", "<name> cancel"
    std::vector<int> counts;                      // the reader count of every challenge shown
    int cancels = 0;

    void OnUnlock(std::function<void(UnlockRsl)> onRsl, int count) override {
        onRsl_ = std::move(onRsl);
        counts.push_back(count);
        if (journal) journal->push_back(name + " asked " + std::to_string(count));
    }
    void OnUnlockCancel() override {
        ++cancels;
        onRsl_ = nullptr;
        if (journal) journal->push_back(name + " cancel");
    }
    // Answers the last challenge shown (once); false when there is none.
    bool Answer(UnlockRsl rsl) {
        auto onRsl = std::exchange(onRsl_, nullptr);
        if (!onRsl) return false;
        onRsl(rsl);
        return true;
    }

private:
    std::function<void(UnlockRsl)> onRsl_;
};

// Stage objects built in code as their templates build them, on the stage fixture's floor: a read range (box
// trigger 3 x 2 x 3 above the object's place), a progress panel with slider, read root and icon, and for doors a
// leaf under an axis with a solid collider and a navigation obstacle.
class ObjectsFixture : public StageFixture {
protected:
    static constexpr float kFrame = 1.0f / 30;

    ObjectsFixture() {
        engine::RegisterBehaviour<ReadablePanel>();
        engine::RegisterBehaviour<ReadablePanel_KeyBox>();
        engine::RegisterBehaviour<ReadablePanel_EscapeDoor>();
        engine::RegisterBehaviour<ReadablePanel_LockDoor>();
        engine::RegisterBehaviour<KeyBox>();
        engine::RegisterBehaviour<Door>();
        engine::RegisterBehaviour<EscapeDoor>();
        engine::RegisterBehaviour<LockDoor>();
        engine::RegisterBehaviour<Exit>();
        Stage::model().ClearAll();
        Fakes().clear();
        Floor();
    }
    ~ObjectsFixture() override {
        Stage::model().ClearAll();
        // The journal goes before the engine's teardown, which may still cancel challenges.
        for (FakeUnlock& fake : Fakes()) fake.journal = nullptr;
    }

    // The answerers outlive the engine's teardown (a box destroyed while waiting cancels its challenge).
    static std::deque<FakeUnlock>& Fakes() {
        static std::deque<FakeUnlock> fakes;
        return fakes;
    }
    FakeUnlock& Answerer(RoleBase& role, const std::string& name) {
        FakeUnlock& fake = Fakes().emplace_back();
        fake.name = name;
        fake.journal = &journal;
        role.unlockCtrler = &fake;
        return fake;
    }

    struct PanelParts {
        Ref<engine::Slider> sld;
        Ref<engine::SceneObject> readRoot;
        Ref<engine::Image> icon;
    };
    template <class P>
    static Ref<P> AddPanel(const Ref<engine::SceneObject>& owner, PanelParts& parts) {
        Ref<engine::SceneObject> go = engine::SceneObject::CreateWith<engine::RectTransform>(
            "Panel", Ref<engine::Transform>(owner->GetTransform()));
        Ref<P> panel = go->AddComponent<P>();
        Ref<engine::Transform> at(go->GetTransform());
        parts.sld = engine::SceneObject::CreateWith<engine::RectTransform>("Sld", at)->AddComponent<engine::Slider>();
        parts.readRoot = engine::SceneObject::CreateWith<engine::RectTransform>("ReadRoot", at);
        parts.icon = engine::SceneObject::CreateWith<engine::RectTransform>("Icon", at)->AddComponent<engine::Image>();
        panel->sld = parts.sld;
        panel->readRoot = parts.readRoot;
        if constexpr (!std::is_same_v<P, ReadablePanel>) panel->icon = parts.icon;
        return panel;
    }
    // A read range on a new inactive object at at; activate it when set up.
    static Ref<engine::BoxCollider> Range(Ref<engine::SceneObject>& go, const std::string& name, Vector3 at) {
        go = engine::SceneObject::Create(name);
        go->SetActive(false);
        go->GetTransform().Position(at);
        Ref<engine::BoxCollider> range = go->AddComponent<engine::BoxCollider>();
        range->isTrigger = true;
        range->center = {0, 1, 0};
        range->size = {3, 2, 3};
        return range;
    }

    struct BoxParts : PanelParts {
        Ref<KeyBox> box;
        Ref<ReadablePanel_KeyBox> panel;
        Ref<engine::SceneObject> mapSign;
    };
    BoxParts MakeKeyBox(Vector3 at = {0, 0, 0}) {
        BoxParts p;
        Ref<engine::SceneObject> go;
        Ref<engine::BoxCollider> range = Range(go, "KeyBox", at);
        p.panel = AddPanel<ReadablePanel_KeyBox>(go, p);
        p.mapSign = engine::SceneObject::Create("MapSign", Ref<engine::Transform>(go->GetTransform()));
        p.box = go->AddComponent<KeyBox>();
        p.box->readCld = range;
        p.box->panel = p.panel;
        p.box->mapSign = p.mapSign;
        p.panel->keybox = p.box;
        go->SetActive(true);
        return p;
    }

    template <class D>
    struct DoorParts : PanelParts {
        Ref<D> door;
        Ref<engine::Transform> axis;
        Ref<engine::BoxCollider> leaf;
        Ref<engine::NavMeshObstacle> nmo;
    };
    // A door at at whose leaf lies on the +x side of its axis, away from the read range's middle.
    template <class D, class P = ReadablePanel>
    DoorParts<D> MakeDoor(Vector3 at = {0, 0, 0}, const std::string& name = "Door") {
        DoorParts<D> p;
        Ref<engine::SceneObject> go;
        Ref<engine::BoxCollider> range = Range(go, name, at);
        Ref<P> panel = AddPanel<P>(go, p);
        Ref<engine::SceneObject> axis = engine::SceneObject::Create("Axis", Ref<engine::Transform>(go->GetTransform()));
        axis->GetTransform().LocalPosition({4, 0, 0});
        Ref<engine::SceneObject> leaf =
            engine::SceneObject::Create("Leaf", Ref<engine::Transform>(axis->GetTransform()));
        leaf->GetTransform().LocalPosition({1, 1, 0});
        p.leaf = leaf->AddComponent<engine::BoxCollider>();
        p.leaf->size = {2, 2, 0.2f};
        p.nmo = leaf->AddComponent<engine::NavMeshObstacle>();
        p.door = go->AddComponent<D>();
        p.door->readCld = range;
        p.door->panel = panel;
        p.door->axis = Ref<engine::Transform>(axis->GetTransform());
        p.door->doorCld = p.leaf;
        p.door->nmo = p.nmo;
        p.axis = p.door->axis;
        if constexpr (!std::is_same_v<P, ReadablePanel>) panel->door = p.door;
        go->SetActive(true);
        return p;
    }

    // Stands the role still (a read starts on every readable in its range) or gets it moving.
    static void Stand(const Built& b) { b.input->OnMoveEnd(); }
    static void Walk(const Built& b) { b.input->OnMoveStart(); }
    static void Place(const Built& b, Vector3 at) { b.role->Owner().GetTransform().Position(at); }
    static bool Lists(const RoleBase& role, const IReadableItem& item) {
        for (const auto& read : role.reads)
            if (read.Get() == &item) return true;
        return false;
    }
    // The leaf's turn from its shut place, degrees (0..180).
    static float Turned(const Ref<engine::Transform>& axis) {
        return engine::Quaternion::Angle(engine::Quaternion::identity, axis->LocalRotation());
    }

    std::vector<std::string> journal;
};

}  // namespace Orvane::PlayStage::testing
