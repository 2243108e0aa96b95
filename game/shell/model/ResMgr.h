#pragma once

#include "framework/core/res/ResMgr.h"

namespace Orvane {

class CfgMgr;

// The game's resource manager. It holds no resources of its own: screens and stage objects load their
// templates through the framework's static operations.
class ResMgr : public MgrBase::ResMgr {
public:
    // Loads nothing.
    void LoadAll(const CfgMgr& cfg) {}
};

}  // namespace Orvane
