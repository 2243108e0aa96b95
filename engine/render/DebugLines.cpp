/*
 * Collects debug lines in one shared list, which refuses more at its cap until it is cleared.
 */
#include "engine/render/DebugLines.h"

#include "engine/base/Log.h"

namespace engine {

DebugLines& DebugLines::Global() {
    static DebugLines lines;
    return lines;
}

void DebugLines::Add(Vector3 from, Vector3 to, Color color) {
    if (lines_.size() >= kMaxLines) {
        if (!warned_) Log::Warning("render: more than [{}] debug lines in one frame; the rest are dropped", kMaxLines);
        warned_ = true;
        return;
    }
    lines_.push_back({from, to, color});
}

void DebugLines::Clear() {
    lines_.clear();
    // Rearms the warning, so a later frame that overflows logs again.
    warned_ = false;
}

}  // namespace engine
