#pragma once

#include "engine/base/Log.h"
#include "engine/core/math/Color.h"
#include "engine/reflect/Box.h"

#include <cstddef>
#include <exception>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

namespace console_detail {

// One argument that is an exception: Console::Error then writes the exception entry, not a joined line.
template <class... A>
inline constexpr bool IsSoleException =
    sizeof...(A) == 1 && (... && (std::is_base_of_v<std::exception, A> || std::is_same_v<A, std::exception_ptr>));

}  // namespace console_detail

// The framework's front over the engine log: joins any number of values into one line, prefixes titled lines with
// a coloured title, colours single values inside a line, and keeps named stopwatches.
// - Every entry except Error(e) is a development aid. Call it through CONSOLE(entry, values...): in a build without
//   ORVANE_DEVELOPMENT the call compiles to nothing and its arguments are not evaluated (they are still
//   type-checked, so a release build catches a broken development call). Error(e) is called directly and writes
//   in every build.
// - A line is each value's ordinary text form (engine::TextOf; a none value adds nothing) followed by Separate, and
//   the last character of the line is then removed, which is the separator after the last value.
// - Main thread only. The entries share one builder, so a steady stream of lines allocates nothing new; a value
//   whose text form itself logs through Console gets a builder of its own instead of mixing the two lines.
class Console {
public:
    Console() = delete;

    // --- build switches: the build symbol each family of entries is compiled under ---
    static constexpr std::string_view DEVELOPMENT = "ORVANE_DEVELOPMENT";
    static constexpr std::string_view PLATFORM_ANDROID = "ORVANE_ANDROID";
    static constexpr std::string_view PLATFORM_IOS = "ORVANE_IOS";
    static constexpr std::string_view IS_USE_LOG = DEVELOPMENT;
    static constexpr std::string_view LOG = DEVELOPMENT;
    static constexpr std::string_view LOG_TEMP = DEVELOPMENT;
    static constexpr std::string_view LOG_WARN = DEVELOPMENT;
    static constexpr std::string_view LOG_ERROR = DEVELOPMENT;
    static constexpr std::string_view LOG_UBDA = DEVELOPMENT;
    static constexpr std::string_view LOG_MODEL = DEVELOPMENT;
    static constexpr std::string_view LOG_COLOR = DEVELOPMENT;
    static constexpr std::string_view LOG_TIME = DEVELOPMENT;
    static constexpr std::string_view CLOSE_ALL = "_";  // no build defines it: a family switched to it is off

    // Put between joined values. Change it only between entries.
    static inline std::string Separate = " ";

    // --- colours (six lowercase hexadecimal digits) ---
    static constexpr std::string_view cw = "ffffff";
    static constexpr std::string_view cr = "ff0000";
    static constexpr std::string_view cg = "00ff00";
    static constexpr std::string_view cb = "0000ff";
    static constexpr std::string_view cc = "00ffff";
    static constexpr std::string_view cy = "ffff00";
    static constexpr std::string_view cm = "ff00ff";
    static constexpr std::string_view ck = "000000";

    // --- the entry of every build ---
    // One error entry holding the exception itself (type and message).
    static void Error(const std::exception& e);
    // The same for an exception caught as a pointer (catch (...)); a null pointer writes nothing.
    static void Error(std::exception_ptr e);

    // --- development-only plain entries: one entry of the joined values ---
    template <class... A>
    static void Log(const A&... args) {
        Write(engine::LogLevel::Info, args...);
    }
    template <class... A>
    static void Warn(const A&... args) {
        Write(engine::LogLevel::Warning, args...);
    }
    // A single exception goes to Error(e) instead.
    template <class... A>
        requires(!console_detail::IsSoleException<A...>)
    static void Error(const A&... args) {
        Write(engine::LogLevel::Error, args...);
    }

    // --- development-only titled entries: "<color=#" colour ">" title "</color>" Separate, then the values ---
    template <class... A>
    static void Log_Temp(std::string_view title, const A&... args) {
        Titled("00ff00", title, args...);
    }
    template <class... A>
    static void Log_UBDA(std::string_view title, const A&... args) {
        Titled("9F7FFF", title, args...);
    }
    template <class... A>
    static void Log_Mgr(std::string_view title, const A&... args) {
        Titled("ffffff", title, args...);
    }
    template <class... A>
    static void Log_Mgr2(std::string_view title, const A&... args) {
        Titled("ffffff", title, args...);
    }
    template <class... A>
    static void Log_Ctrler(std::string_view title, const A&... args) {
        Titled("ff00ff", title, args...);
    }
    template <class... A>
    static void Log_Ctrler2(std::string_view title, const A&... args) {
        Titled("ff00ff", title, args...);
    }
    template <class... A>
    static void Log_Logic(std::string_view title, const A&... args) {
        Titled("0000ff", title, args...);
    }
    template <class... A>
    static void Log_Logic2(std::string_view title, const A&... args) {
        Titled("0000ff", title, args...);
    }
    template <class... A>
    static void Log_Data(std::string_view title, const A&... args) {
        Titled("ffff00", title, args...);
    }
    template <class... A>
    static void Log_Data2(std::string_view title, const A&... args) {
        Titled("ffff00", title, args...);
    }
    template <class... A>
    static void Log_UI(std::string_view title, const A&... args) {
        Titled("00ffff", title, args...);
    }
    template <class... A>
    static void Log_UI2(std::string_view title, const A&... args) {
        Titled("00ffff", title, args...);
    }
    template <class... A>
    static void Log_W(std::string_view title, const A&... args) {
        Titled(cw, title, args...);
    }
    template <class... A>
    static void Log_R(std::string_view title, const A&... args) {
        Titled(cr, title, args...);
    }
    template <class... A>
    static void Log_G(std::string_view title, const A&... args) {
        Titled(cg, title, args...);
    }
    template <class... A>
    static void Log_B(std::string_view title, const A&... args) {
        Titled(cb, title, args...);
    }
    template <class... A>
    static void Log_C(std::string_view title, const A&... args) {
        Titled(cc, title, args...);
    }
    template <class... A>
    static void Log_Y(std::string_view title, const A&... args) {
        Titled(cy, title, args...);
    }
    template <class... A>
    static void Log_M(std::string_view title, const A&... args) {
        Titled(cm, title, args...);
    }
    template <class... A>
    static void Log_K(std::string_view title, const A&... args) {
        Titled(ck, title, args...);
    }
    // The title in the caller's colour: six (RGB) or eight (RGBA) hexadecimal digits. Any other text would make
    // markup that viewers cannot read, so the title is then written without colour.
    template <class... A>
    static void LogCT(std::string_view hex, std::string_view title, const A&... args) {
        Titled(hex, title, args...);
    }

    // --- development-only coloured entry ---
    // An engine::Color among the values colours the one value after it: "<color=#rrggbb>" value "</color>".
    // The channels are clamped to 0..1 and alpha is not written. A colour with no value after it (another colour
    // or the end of the line) writes nothing, so the line never holds an unclosed tag.
    template <class... A>
    static void LogC(const A&... args) {
        Line line;
        std::string& sb = line.Text();
        std::string pending;  // the colour waiting for its value
        bool any = false;
        (AppendColored(sb, pending, any, args), ...);
        if (any) RemoveLastCharacter(sb);
        engine::Log::Write(engine::LogLevel::Info, sb);
    }

    // --- development-only stopwatches ---
    // Starts a stopwatch under the mark ("-" without one), replacing one already kept under it.
    static void Time() { _Time("-"); }
    static void Time(std::string_view mark) { _Time(mark); }
    // Stops and forgets the stopwatch under the mark; nothing is written. An unknown mark is ignored.
    static void TimeEnd() { _TimeEnd("-"); }
    static void TimeEnd(std::string_view mark) { _TimeEnd(mark); }

private:
    // The builder of one line: the shared one, or a fresh one when an entry runs inside another. Emptied at the
    // end of the line whatever happens, so nothing of a failed line reaches the next.
    class Line {
    public:
        Line();
        ~Line();
        Line(const Line&) = delete;
        Line& operator=(const Line&) = delete;
        std::string& Text() { return text_; }

    private:
        std::string own_;
        std::string& text_;
    };

    template <class T>
    static void AppendText(std::string& sb, const T& value) {
        if constexpr (std::is_same_v<T, std::nullptr_t>) {
            return;
        } else if constexpr (std::is_same_v<T, engine::Box>) {
            sb += value.ToText();
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            if constexpr (std::is_pointer_v<T>) {
                if (value == nullptr) return;
            }
            sb += std::string_view(value);
        } else if constexpr (std::is_pointer_v<T>) {
            if (value != nullptr) AppendText(sb, *value);
        } else {
            sb += engine::TextOf(value);
        }
    }

    template <class T>
    static void AppendJoined(std::string& sb, const T& value) {
        AppendText(sb, value);
        sb += Separate;
    }

    template <class T>
    static void AppendColored(std::string& sb, std::string& pending, bool& any, const T& value) {
        if constexpr (std::is_same_v<T, engine::Color>) {
            pending = HexOf(value);
        } else {
            if (!pending.empty()) {
                AppendColorHead(sb, pending);
                AppendText(sb, value);
                AppendColorTail(sb);
                pending.clear();
            } else {
                AppendText(sb, value);
            }
            sb += Separate;
            any = true;
        }
    }

    template <class... A>
    static void Write(engine::LogLevel level, const A&... args) {
        Line line;
        std::string& sb = line.Text();
        (AppendJoined(sb, args), ...);
        if constexpr (sizeof...(A) > 0) RemoveLastCharacter(sb);
        engine::Log::Write(level, sb);
    }

    template <class... A>
    static void Titled(std::string_view color, std::string_view title, const A&... args) {
        Line line;
        std::string& sb = line.Text();
        ColorTitle(sb, color, title);
        (AppendJoined(sb, args), ...);
        if constexpr (sizeof...(A) > 0) RemoveLastCharacter(sb);
        engine::Log::Write(engine::LogLevel::Info, sb);
    }

    static void ColorTitle(std::string& sb, std::string_view color, std::string_view title);
    static void AppendColorHead(std::string& sb, std::string_view hex);
    static void AppendColorTail(std::string& sb);
    // The colour's red, green and blue as six lowercase hexadecimal digits.
    static std::string HexOf(const engine::Color& c);
    // Removes the last character (a whole UTF-8 sequence, never part of one); nothing on an empty text.
    static void RemoveLastCharacter(std::string& sb);

    static void _Time(std::string_view mark);
    static void _TimeEnd(std::string_view mark);

    static inline std::string sb_;  // the shared builder, empty between entries
    static inline int depth_ = 0;   // entries running now: above 1 only when a value's text form logs
};

// Calls a development-only Console entry: CONSOLE(Log, "hp", hp); CONSOLE(Log_R, "Boss", x); CONSOLE(Time, "load").
// Without ORVANE_DEVELOPMENT the call is discarded and its arguments are never evaluated.
// NOTE: Error(e) is not called through this macro; it writes in every build: Console::Error(e).
#ifdef ORVANE_DEVELOPMENT
#define CONSOLE(entry, ...)            \
    do {                               \
        ::Console::entry(__VA_ARGS__); \
    } while (false)
#else
#define CONSOLE(entry, ...)                \
    do {                                   \
        if constexpr (false) {             \
            ::Console::entry(__VA_ARGS__); \
        }                                  \
    } while (false)
#endif
