#pragma once

#include <fmt/format.h>

#include <initializer_list>

namespace engine::detail {

// Base of the fmt formatters of the maths types: "(1.00, 2.00, 3.00)" by default, two decimals with "." as
// the engine log wants; a float format such as {:.4f} is applied to every component.
class ComponentFormatter {
public:
    constexpr auto parse(fmt::format_parse_context& ctx) {
        auto it = ctx.begin();
        if (it == ctx.end() || *it == '}') return it;
        custom_ = true;
        return float_.parse(ctx);
    }

protected:
    template <typename FormatContext>
    auto Write(FormatContext& ctx, const char* prefix, std::initializer_list<float> values) const {
        auto out = fmt::format_to(ctx.out(), "{}(", prefix);
        bool first = true;
        for (float v : values) {
            if (!first) out = fmt::format_to(out, ", ");
            first = false;
            if (custom_) {
                ctx.advance_to(out);
                out = float_.format(v, ctx);
            } else {
                out = fmt::format_to(out, "{:.2f}", v);
            }
        }
        return fmt::format_to(out, ")");
    }

private:
    fmt::formatter<float> float_;
    bool custom_ = false;
};

}  // namespace engine::detail
