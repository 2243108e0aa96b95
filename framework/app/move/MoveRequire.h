#pragma once

#include "framework/app/move/IMoveListener.h"
#include "framework/app/move/MoveBase.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <boost/describe/class.hpp>

namespace CommonModule {

// A receiver that follows one mover from its start until it is destroyed.
class MoveRequire : public engine::Behaviour, public MoveModule::IMoveListener {
public:
    engine::Ref<MoveModule::MoveBase> mover;  // MissingObject at start when none

    BOOST_DESCRIBE_CLASS(MoveRequire, (engine::Behaviour), (mover), (), ())

protected:
    void Start() override;
    void OnDestroy() override;
};

}  // namespace CommonModule
