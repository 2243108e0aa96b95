#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Orvane {

// The choices made on the home screens, in memory only: empty at every start of the game, kept across scene
// changes, read by the next match. A text that was never set is empty (the screens read empty as "not chosen").
struct UINumericalValueControl {
    // The grading part of the card-pack and treasure-box award ids; nothing changes it.
    static inline std::int32_t danGrading = 0;
    // The current side's loadout (card ids in loadout order), filled just before a match starts.
    static inline std::vector<std::int32_t> arrayList;
    // "E" (or empty) for the escaper side, "H" for the hunter side.
    static inline std::string atPresentCamp;
    // The role number ("1001"); the role id is atPresentCamp + atPresentRole.
    static inline std::string atPresentRole;
    static inline std::string atPresentSkin;
    static inline std::string useSkin_PATH;
    // The skin the player's role wears in the next match.
    static inline std::string standbyAtPresent_skinId;

    // Back to the start values: a new run in the same process (tests, the boot benchmark).
    static void Reset();
};

}  // namespace Orvane
