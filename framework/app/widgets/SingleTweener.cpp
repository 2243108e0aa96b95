#include "framework/app/widgets/SingleTweener.h"

#include <memory>

SingleTweener::~SingleTweener() { Dispose(); }

void SingleTweener::tween(engine::Tween tn) {
    Dispose();
    if (!tn) return;
    _onCpl = tn.OnComplete();
    const unsigned held = ++generation_;
    // WARNING: the tween may outlive this holder (a caller keeps a copy); Dispose in the destructor kills it, so
    // the callback below never runs on a destroyed holder.
    tn.OnComplete([this, held] {
        if (held == generation_) OnCpl();
    });
    _tn = std::move(tn);
}

void SingleTweener::Dispose() {
    _onCpl = nullptr;
    if (_tn) {
        if (!_tn.IsComplete()) _tn.Kill(false);
        _tn = {};
    }
    ++generation_;
}

void SingleTweener::OnCpl() {
    std::function<void()> kept = std::move(_onCpl);
    _onCpl = nullptr;
    _tn = {};
    const unsigned before = generation_;
    if (kept) kept();
    // A callback that handed this holder a new tween keeps that tween's own callback (it is not dropped).
    if (generation_ == before) _onCpl = nullptr;
}
