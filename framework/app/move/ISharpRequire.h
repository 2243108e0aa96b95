#pragma once

#include "engine/core/math/Vector3.h"

#include <vector>

namespace MoveModule {

// A receiver of a line of points; nothing implements or calls it yet.
class ISharpRequire {
public:
    virtual ~ISharpRequire() = default;
    virtual void Init(const std::vector<engine::Vector3>& inline_) = 0;
};

}  // namespace MoveModule
