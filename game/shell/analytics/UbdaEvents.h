#pragma once

#include "game/shell/analytics/UBDASender.h"

#include <span>
#include <string>
#include <string_view>

namespace Orvane {

// The catalogue of every analytics message of the game, one nested class a group and item: UBDA::Lv3 for a fixed
// message, UBDA::Lv2 for one whose value is given at its send. Level 1 is the group ("button", "guide", "stage",
// "rwVideoAd"), level 2 the class (or, for the valued groups, the field), level 3 the field.
// - The messages are statics of this file, built before the game starts; the valued ones carry the last value sent.
// - The analytics controller sends the taps, the videos and the match; the stage and the tutorial send the
//   tutorial's steps themselves.
class UbdaEvents {
public:
    UbdaEvents() = delete;

    // Taps on chosen buttons, one class a screen.
    struct button {
        struct home {
            static UBDA::Lv3 nextDay, selectRole, startGame, role, dress, cardSet, cardDraw, cdBox;
        };
        struct nextDay {
            static UBDA::Lv3 getAwardNoAd;
        };
        struct itemCard {
            static UBDA::Lv3 use, down, detail, levelup, get;
        };
        struct drawCard {
            static UBDA::Lv3 blueOpen;
        };
        struct skinTryPlay {
            static UBDA::Lv3 startImmediate;
        };
        struct stageMain {
            static UBDA::Lv3 home, help;
        };
        struct stageEnd {
            static UBDA::Lv3 returnHome;
        };
    };

    // The tutorial: the buttons of the stage video guide, and the steps.
    struct guide {
        struct button {
            static UBDA::Lv3 replay, skip, close;
        };
        struct step {
            static UBDA::Lv3 startStageVideo, endStageVideo, startStageEnd, endCdBox, startCardSet, endCardSet,
                startCardDraw, endCardDraw, startSelectRole;
        };
    };

    // A match's choices and outcome; the value is the role id, the skin id, the card names, the status name.
    struct stage {
        static UBDA::Lv2 role, roleSkin, itemCards, end;
    };

    // Rewarded videos; the value is the request's slot text. The two try-play messages have no sender.
    struct rwVideoAd {
        static UBDA::Lv2 call, success, skinAdCall, skinAdSuccess;
    };

    // One message of the catalogue with its place below UbdaEvents, e.g. "button.home.startGame".
    struct Entry {
        std::string_view path;
        UBDA::Sender* sender;
    };
    // Every message, in the order of the declarations above. Valid for the run.
    static std::span<const Entry> All();

    // Puts prefix in front of the level-1 key and label of every message. The game does not call it.
    static void AddPrefix(const std::string& prefix);
};

}  // namespace Orvane
