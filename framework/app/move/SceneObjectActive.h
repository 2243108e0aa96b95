#pragma once

#include "framework/app/move/MoveRequire.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe/class.hpp>

namespace CommonModule {

// Shows an object only while a move is under way: hidden from wake, shown from press to release.
class SceneObjectActive : public MoveRequire {
public:
    engine::Ref<engine::SceneObject> go;

    void OnMoveStart(engine::Vector3 pos) override;
    void OnMoveStep(engine::Vector3) override {}
    void OnMoveEnd(engine::Vector3 pos) override;

    BOOST_DESCRIBE_CLASS(SceneObjectActive, (MoveRequire), (go), (), ())

protected:
    void Awake() override;
};

ENGINE_TYPE_NAME(SceneObjectActive, "CommonModule.SceneObjectActive")

}  // namespace CommonModule
