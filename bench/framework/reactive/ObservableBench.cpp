// Cost of one change of a reactive value told to its handlers, the common case of every model field in the game.
#include "framework/core/reactive/Observable.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// A view that keeps the last value it heard, the way a label follows a counter.
struct View {
    int shown = 0;
    void OnValue(const int& nv, const int&) { shown = nv; }
};

// One Set that changes the value, dispatched to 10 handlers bound to member functions.
void BM_SetTo10MemberHandlers(benchmark::State& state) {
    Observable<int> value(0, "hp");
    std::vector<View> views(10);
    for (View& v : views) value.On(Observable<int>::Handler::Bind<&View::OnValue>(v));
    int next = 0;
    for (auto _ : state) {
        value.Value(++next);
        benchmark::DoNotOptimize(views.back().shown);
    }
    state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_SetTo10MemberHandlers);

// The same with handlers made from lambdas (a shared callable per handler).
void BM_SetTo10LambdaHandlers(benchmark::State& state) {
    Observable<int> value(0, "hp");
    int sum = 0;
    for (int i = 0; i < 10; ++i) value.On(Observable<int>::Handler([&sum](const int& nv, const int&) { sum += nv; }));
    int next = 0;
    for (auto _ : state) {
        value.Value(++next);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_SetTo10LambdaHandlers);

// A write of the value already held: the comparison alone.
void BM_SetEqualValue(benchmark::State& state) {
    Observable<int> value(7, "hp");
    std::vector<View> views(10);
    for (View& v : views) value.On(Observable<int>::Handler::Bind<&View::OnValue>(v));
    for (auto _ : state) {
        value.Value(7);
        benchmark::DoNotOptimize(views.back().shown);
    }
}
BENCHMARK(BM_SetEqualValue);

// A text value: each change copies the old text for the (new, old) pair.
void BM_SetStringTo10Handlers(benchmark::State& state) {
    Observable<std::string> value(std::string("name-0"), "name");
    std::size_t total = 0;
    for (int i = 0; i < 10; ++i)
        value.On(Observable<std::string>::Handler(
            [&total](const std::string& nv, const std::string&) { total += nv.size(); }));
    const std::string texts[2] = {"name-a", "name-b"};
    int next = 0;
    for (auto _ : state) {
        value.Value(texts[++next & 1]);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_SetStringTo10Handlers);

}  // namespace
