#pragma once

#include "framework/core/res/PoolMgr.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <string>

namespace Orvane {

class ResMgr;

// The game's pool manager. It keeps no pools of its own; it gives the application root its empty "PoolRoot"
// child, which lives as long as its parent.
class PoolMgr : public MgrBase::PoolMgr {
public:
    // Makes a new empty object called name under parent and makes its transform root. The object is always made;
    // createRoot has no effect. Usage outside an engine; MissingObject for a parent that reads destroyed.
    PoolMgr(engine::Ref<engine::Transform> parent, bool createRoot, std::string name);

    // Makes no pools.
    void Init(const ResMgr& res) {}
};

}  // namespace Orvane
