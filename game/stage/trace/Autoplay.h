#pragma once

#include "game/stage/trace/MatchTrace.h"
#include "game/shell/common/Lineup.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Transform;
}

namespace Orvane::PlayStage {

// A match played by the game's AI on both sides, the player's role included, from the home page to the stage's
// end: the driver taps its way along the road a player takes (the role choice, the side's standard role, the
// try-play panel's play button, the stage video guide's skip button when it shows) and records the match with a
// MatchTrace. Whoever runs the frames calls AfterFrame after each one; the driver never steps the engine.
// - The player's role is played by its side's AI (BuildCtrler::aiPlaysPlayer, set while the driver lives).
// - It stops at the stage's End, or when the match has run capSeconds of game time from its Start (a stalled
//   match is reported, never hung); the road to the match may take roadSeconds of game time, after which the
//   driver gives up with a failure naming the screen it waited for.
// - One driver at a time; main thread only.
class Autoplay {
public:
    struct Options {
        Lineup side = Lineup::Escaper;
        std::uint32_t seed = 0;    // for the summary line only: whoever runs the match seeds the generator
        double capSeconds = 900;   // longest match, game seconds from the stage's Start
        double roadSeconds = 120;  // longest road from the driver's start to the match's Init
    };

    // The side named by text ("escaper", "hunter"), or none.
    static std::optional<Lineup> ParseSide(std::string_view text);
    static std::string_view SideName(Lineup side);

    explicit Autoplay(Options options);
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    // One step after a frame: the next tap on the road, or a step of the match's record. True once done.
    bool AfterFrame();

    bool Done() const { return done_; }
    // True when the match ended before the cap.
    bool Ended() const { return trace_.Ended(); }
    // Why the road was not finished (empty unless the driver gave up before the match).
    const std::string& Failure() const { return failure_; }
    const MatchTrace& Trace() const { return trace_; }
    // The record, which goes on recording at each Step after the driver is done (to check what follows the end).
    MatchTrace& Trace() { return trace_; }
    // "match: seed=N side=SIDE ended=yes|cap seconds=S keys=K exited=E dead=D digest=HEX".
    std::string Line() const;

private:
    enum class Leg { Home, RoleSelect, TryPlay, Match, Running };

    // Taps the button at path under the screen object; false when there is none.
    static bool Tap(engine::Transform& screen, std::string_view path);
    void GiveUp(std::string_view waitingFor);

    Options options_;
    MatchTrace trace_;
    Leg leg_ = Leg::Home;
    double startedAt_ = -1;
    bool done_ = false;
    bool wasAiPlaysPlayer_ = false;
    std::string failure_;
};

}  // namespace Orvane::PlayStage
