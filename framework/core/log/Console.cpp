#include "framework/core/log/Console.h"

#include "engine/core/Clock.h"

#include <chrono>
#include <cmath>
#include <memory>

namespace {

// The running stopwatches by mark: the monotonic time each was started at. Made on the first Time.
std::unique_ptr<std::map<std::string, std::chrono::nanoseconds, std::less<>>>& Times() {
    static std::unique_ptr<std::map<std::string, std::chrono::nanoseconds, std::less<>>> times;
    return times;
}

bool IsHexColor(std::string_view hex) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    for (char c : hex) {
        bool digit = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!digit) return false;
    }
    return true;
}

// channel * 255 truncated, as two lowercase digits. Clamped first: an HDR tint or a NaN would otherwise give a
// third digit (or an undefined conversion) and markup no viewer reads.
void AppendChannel(std::string& out, float channel) {
    static constexpr char digits[] = "0123456789abcdef";
    float clamped = std::isnan(channel) ? 0.0f : std::fmin(std::fmax(channel, 0.0f), 1.0f);
    int value = static_cast<int>(clamped * 255.0f);
    out += digits[value >> 4];
    out += digits[value & 15];
}

}  // namespace

Console::Line::Line() : text_(depth_ == 0 ? sb_ : own_) { ++depth_; }

Console::Line::~Line() {
    text_.clear();  // keeps the capacity of the shared builder
    --depth_;
}

void Console::Error(const std::exception& e) { engine::Log::Exception(e); }

void Console::Error(std::exception_ptr e) { engine::Log::Exception(e); }

void Console::ColorTitle(std::string& sb, std::string_view color, std::string_view title) {
    if (IsHexColor(color)) {
        AppendColorHead(sb, color);
        sb += title;
        AppendColorTail(sb);
    } else {
        sb += title;
    }
    sb += Separate;
}

void Console::AppendColorHead(std::string& sb, std::string_view hex) {
    sb += "<color=#";
    sb += hex;
    sb += '>';
}

void Console::AppendColorTail(std::string& sb) { sb += "</color>"; }

std::string Console::HexOf(const engine::Color& c) {
    std::string hex;
    AppendChannel(hex, c.r);
    AppendChannel(hex, c.g);
    AppendChannel(hex, c.b);
    return hex;
}

void Console::RemoveLastCharacter(std::string& sb) {
    if (sb.empty()) return;
    std::size_t end = sb.size() - 1;
    // Step back over continuation bytes (10xxxxxx) to the lead byte of the last character.
    while (end > 0 && (static_cast<unsigned char>(sb[end]) & 0xC0) == 0x80) --end;
    sb.erase(end);
}

void Console::_Time(std::string_view mark) {
    auto& times = Times();
    if (!times) times = std::make_unique<std::map<std::string, std::chrono::nanoseconds, std::less<>>>();
    auto now = engine::Clock::Current()->MonotonicNow();
    auto it = times->find(mark);
    if (it != times->end())
        it->second = now;
    else
        times->emplace(std::string(mark), now);
}

void Console::_TimeEnd(std::string_view mark) {
    auto& times = Times();
    if (!times) return;
    auto it = times->find(mark);
    if (it != times->end()) times->erase(it);
}
