#pragma once

namespace Orvane {

// The type of the game manager's `stage` field, which nothing sets; it has no members.
class StageCtrler {};

}  // namespace Orvane
