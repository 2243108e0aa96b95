/*
 * Times named marks against one monotonic start: the constructor records a first mark, Record
 * appends further ones, and Stop freezes the time and reports the gaps between neighbours.
 */
#include "framework/core/timer/Stopwatch.h"

#include "engine/base/Log.h"
#include "engine/core/Clock.h"

#include <fmt/format.h>

namespace {

// Milliseconds as "{0:N4}" writes them with invariant separators: 1,234.5678.
std::string N4(double milliseconds) {
    std::string text = fmt::format("{:.4f}", milliseconds);
    const std::size_t digitsStart = text.front() == '-' ? 1 : 0;
    std::size_t point = text.find('.');
    if (point == std::string::npos) point = text.size();
    // Walks left from the decimal point: in 1234567.0000 it is at 7, so commas go in at 4 and 1,
    // giving 1,234,567.0000. Counting from digitsStart keeps -123 from becoming -,123.
    for (std::size_t at = point; at > digitsStart + 3; at -= 3) text.insert(at - 3, 1, ',');
    return text;
}

// A tick is 100 ns, so 50000 ticks give 5 ms.
double Milliseconds(int64_t ticks) { return static_cast<double>(ticks) * 0.0001; }

int64_t Now() { return engine::Clock::Current()->MonotonicTicks(); }

}  // namespace

Stopwatch::Stopwatch(std::string name) : name(std::move(name)), start_(Now()) { Record(""); }

int64_t Stopwatch::Elapsed() const { return stopped_ >= 0 ? stopped_ : Now() - start_; }

void Stopwatch::Record(std::string mark) { records.push_back({std::move(mark), Elapsed()}); }

void Stopwatch::Stop(bool forceLog) {
    // A repeated Stop keeps the first stopped time.
    if (stopped_ < 0) stopped_ = Now() - start_;
    std::string detail = "\n";
    // Starts at 1 because each line needs the mark before it.
    for (std::size_t i = 1; i < records.size(); ++i)
        detail += records[i].name + " : " + N4(Milliseconds(records[i].ticks - records[i - 1].ticks)) + "ms\n";
    const int64_t total = records.back().ticks - records.front().ticks;
    if (forceLog)
        engine::Log::Info("<color=#ff00ff>[Stopwatch][" + name + "]</color> Totle " + N4(Milliseconds(total)) + "ms" +
                          detail);
}
