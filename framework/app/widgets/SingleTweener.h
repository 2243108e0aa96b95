#pragma once

#include "engine/tween/Tween.h"

#include <functional>

// Holds at most one running tween: a new one kills the one before (its callback dropped), and a finished one frees
// the holder before its own completion callback runs, so that callback sees the holder free.
class SingleTweener {
public:
    SingleTweener() = default;
    SingleTweener(const SingleTweener&) = delete;
    SingleTweener& operator=(const SingleTweener&) = delete;
    // Kills what it holds.
    ~SingleTweener();

    bool isFree() const { return !_tn; }
    // Disposes of the held tween, then holds this one, its completion callback kept and replaced by the holder's.
    void tween(engine::Tween tn);
    // Drops the kept callback and kills the held tween unless it completed (no completion callback runs).
    void Dispose();

private:
    void OnCpl();

    std::function<void()> _onCpl;
    engine::Tween _tn;
    // Counts the tweens held, so that a completion of an older one (its callback outlived the kill) does nothing.
    unsigned generation_ = 0;
};
