/*
 * Switches one object on at move start and off at move end, through the subscription that
 * MoveRequire makes at Start.
 */
#include "framework/app/move/SceneObjectActive.h"

#include "engine/base/Failure.h"

namespace CommonModule {

namespace {

// Checked at each use, so a reference lost after wake throws too.
engine::SceneObject& Target(const engine::Ref<engine::SceneObject>& go) {
    if (!go) throw engine::MissingObject("CommonModule: SceneObjectActive has no object to show");
    return *go;
}

}  // namespace

void SceneObjectActive::Awake() { Target(go).SetActive(false); }
void SceneObjectActive::OnMoveStart(engine::Vector3) { Target(go).SetActive(true); }
void SceneObjectActive::OnMoveEnd(engine::Vector3) { Target(go).SetActive(false); }

}  // namespace CommonModule
