/*
 * Splits rich text into styled runs and measures text for layout. AppendRuns scans for tags, keeps
 * the open ones on a stack and emits a run at each accepted tag. Measure asks the installed
 * measurer, or an estimate built on those same runs, and caches the answer; PreferredSize combines
 * a wrapped and an unwrapped measure. A generation number, raised whenever the measurer is
 * replaced, invalidates cached sizes and makes LayoutInputsChanged report a change.
 */
#include "engine/ui/Text.h"

#include "engine/core/math/Mathf.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

namespace engine {

namespace {

Text::Measurer& InstalledMeasurer() {
    static Text::Measurer measurer;
    return measurer;
}

// Counts the measurers installed, so that cached measures of an earlier one are not taken.
std::uint64_t measurerGeneration = 1;

enum class TagKind : std::uint8_t { Bold, Italic, Color, Size };

struct Tag {
    TagKind kind;
    bool closing;
    Color color;
    int size = 0;
};

std::optional<Color> NamedColor(std::string_view name) {
    struct Named {
        std::string_view name;
        Color color;
    };
    static const Named names[] = {
        {"black", Color::black}, {"blue", Color::blue},   {"cyan", Color::cyan},       {"green", {0, 0.5f, 0, 1}},
        {"grey", Color::grey},   {"gray", Color::grey},   {"magenta", Color::magenta}, {"orange", {1, 0.647f, 0, 1}},
        {"red", Color::red},     {"white", Color::white}, {"yellow", {1, 1, 0, 1}},
    };
    for (const Named& n : names)
        if (n.name == name) return n.color;
    return std::nullopt;
}

// The tag in body (the text between '<' and '>'), or none when it is not one.
std::optional<Tag> ParseTag(std::string_view body) {
    bool closing = !body.empty() && body.front() == '/';
    if (closing) body.remove_prefix(1);
    std::string_view name = body.substr(0, body.find('='));
    // For "size=20" the name is "size" and the value "20". hasValue separates "b" from "b=", whose
    // value is also empty.
    std::string_view value = name.size() < body.size() ? body.substr(name.size() + 1) : std::string_view{};
    bool hasValue = name.size() < body.size();
    // One pair of double quotes is dropped, so color="red" and color=red mean the same.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (name == "b" || name == "i") {
        if (hasValue) return std::nullopt;
        return Tag{name == "b" ? TagKind::Bold : TagKind::Italic, closing, {}, 0};
    }
    if (name == "color") {
        if (closing) return hasValue ? std::nullopt : std::optional<Tag>(Tag{TagKind::Color, true, {}, 0});
        std::optional<Color> c = value.starts_with('#') ? Color::ParseHtml(value) : NamedColor(value);
        if (!c) return std::nullopt;
        return Tag{TagKind::Color, false, *c, 0};
    }
    if (name == "size") {
        if (closing) return hasValue ? std::nullopt : std::optional<Tag>(Tag{TagKind::Size, true, {}, 0});
        int size = 0;
        auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
        // The digits must fill the whole value: "12px" stops at the p and is refused, as are sizes
        // outside 1 to 10000.
        if (error != std::errc() || end != value.data() + value.size() || size < 1 || size > 10000) return std::nullopt;
        return Tag{TagKind::Size, false, {}, size};
    }
    return std::nullopt;
}

// Width of one line in canvas units by the headless estimate.
float EstimateWidth(std::string_view line, float size) {
    float width = 0;
    for (unsigned char c : line) {
        if ((c & 0xC0) == 0x80) continue;  // continuation byte: counted with its lead
        width += c < 0x80 ? size * 0.5f : size;
    }
    return width;
}

Vector2 Estimate(const Text& t, float wrapWidth) {
    // The runs point into the text of the component being measured, so they are meaningful only
    // until this call returns. Sharing the vector also means that calls must not overlap across
    // threads.
    static std::vector<TextRun> runs;  // kept for its capacity: layout passes measure every frame
    runs.clear();
    t.AppendRuns(runs, Color::white);
    // Line height comes from the component's own font size, so a size tag widens a line without
    // making it taller. A spacing that is not finite counts as 1.
    float lineHeight = float(t.EffectiveFontSize()) * (std::isfinite(t.lineSpacing) ? t.lineSpacing : 1.0f);
    float widest = 0;
    float line = 0;
    int lines = 1;
    bool wrap = wrapWidth > 0;
    for (const TextRun& run : runs) {
        std::string_view s = run.text;
        for (std::size_t i = 0; i < s.size();) {
            unsigned char c = static_cast<unsigned char>(s[i]);
            // The lead byte tells the length of a UTF-8 character; a stray continuation byte is
            // stepped over singly.
            std::size_t length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            length = std::min(length, s.size() - i);
            if (c == '\n') {
                widest = std::max(widest, line);
                line = 0;
                ++lines;
            } else {
                float advance = EstimateWidth(s.substr(i, length), float(run.fontSize));
                // A line may break before any character, not just at spaces. At size 14 with a
                // wrap width of 20, two ASCII letters take 14 and a third would reach 21, so it
                // starts a new line. Requiring line > 0 keeps a character wider than the limit
                // from leaving an empty line before it.
                if (wrap && line > 0 && line + advance > wrapWidth) {
                    widest = std::max(widest, line);
                    line = 0;
                    ++lines;
                }
                line += advance;
            }
            i += length;
        }
    }
    widest = std::max(widest, line);
    return {widest, float(lines) * lineHeight};
}

}  // namespace

void Text::AppendRuns(std::vector<TextRun>& out, Color base) const {
    struct Style {
        TagKind kind;
        Color color;
        int size;
    };
    std::array<Style, 32> stack{};  // deeper nesting is shown as text
    std::size_t depth = 0;
    Color color = base;
    int size = 0;
    bool bold = false;
    bool italic = false;
    std::string_view all = text;
    std::size_t runStart = 0;
    // Emits with the style currently in force, so it has to run before restyle when a tag is
    // taken.
    auto emit = [&](std::size_t end) {
        if (end > runStart) out.push_back({all.substr(runStart, end - runStart), color, size, bold, italic});
    };
    // Recomputes the style from the component's settings and the whole stack, so closing a tag
    // needs no undo. The innermost colour or size wins, while bold and italic are counted: closing
    // a bold tag inside a bold text leaves it bold.
    auto restyle = [&] {
        color = base;
        size = EffectiveFontSize();
        int b = (fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic) ? 1 : 0;
        int it = (fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic) ? 1 : 0;
        for (std::size_t k = 0; k < depth; ++k) {
            switch (stack[k].kind) {
                case TagKind::Bold: ++b; break;
                case TagKind::Italic: ++it; break;
                // A tag colour with alpha 0.5 under a base alpha of 0.5 ends at 0.25, so tagged
                // words fade with the rest.
                case TagKind::Color: color = stack[k].color.AlphaMultiplied(base.a); break;
                case TagKind::Size: size = stack[k].size; break;
            }
        }
        bold = b > 0;
        italic = it > 0;
    };
    restyle();
    std::size_t i = 0;
    // With richText off the loop is skipped and the final emit delivers the text as one run.
    while (richText && i < all.size()) {
        std::size_t open = all.find('<', i);
        if (open == std::string_view::npos) break;
        std::size_t close = all.find('>', open + 1);
        if (close == std::string_view::npos) break;
        std::optional<Tag> tag = ParseTag(all.substr(open + 1, close - open - 1));
        bool taken = false;
        if (tag && !tag->closing && depth < stack.size()) {
            emit(open);
            stack[depth++] = {tag->kind, tag->color, tag->size};
            taken = true;
        } else if (tag && tag->closing && depth > 0 && stack[depth - 1].kind == tag->kind) {
            emit(open);
            --depth;
            taken = true;
        }
        if (taken) {
            restyle();
            runStart = close + 1;
            i = close + 1;
        } else {
            // Resumes just past the '<' rather than past the '>', because a real tag may start in
            // between: in "a < <b>x</b>" the first candidate body is " <b", and the retry then
            // finds the bold tag. The text passed over stays in the current run.
            i = open + 1;
        }
    }
    emit(all.size());
}

void Text::SetMeasurer(Measurer measurer) {
    InstalledMeasurer() = std::move(measurer);
    // Without this step, sizes cached from the previous measurer would still match.
    ++measurerGeneration;
}

Vector2 Text::Measure(float wrapWidth) const {
    // Negative and NaN widths become 0; a NaN key would never equal itself, so the cache would
    // miss each time.
    if (!(wrapWidth > 0)) wrapWidth = 0;
    // Separate slots let PreferredSize alternate between unwrapped and wrapped measures without
    // one evicting the other.
    MeasureCache& cache = measured_[wrapWidth > 0 ? 1 : 0];
    // A fresh slot holds generation 0 while the counter starts at 1, so it cannot match by
    // accident. The text is compared last, after the cheap fields.
    if (cache.measurer == measurerGeneration && cache.wrapWidth == wrapWidth && cache.fontSize == fontSize &&
        cache.lineSpacing == lineSpacing && cache.fontStyle == fontStyle && cache.richText == richText &&
        cache.text == text)
        return cache.size;
    const Measurer& measurer = InstalledMeasurer();
    Vector2 size = measurer ? measurer(*this, wrapWidth) : Estimate(*this, wrapWidth);
    cache = {text, wrapWidth, fontSize, lineSpacing, fontStyle, richText, measurerGeneration, size};
    return size;
}

Vector2 Text::PreferredSize() const {
    Vector2 unwrapped = Measure(0);
    if (horizontalOverflow != HorizontalWrapMode::Wrap) return unwrapped;
    const RectTransform* rect = GetRectTransform();
    float width = rect ? rect->Rect().width : 0;
    // A missing rectangle or one without width yet gives nothing to wrap at, so the unwrapped size
    // stands.
    if (!(width > 0)) return unwrapped;
    return {unwrapped.x, Measure(width).y};
}

// Compares against the copy made by KeepLayoutInputs; seen_.measurer starts at 0, so a text that
// has never been through a layout pass reports a change.
bool Text::LayoutInputsChanged() const {
    return seen_.measurer != measurerGeneration || seen_.fontSize != fontSize || seen_.lineSpacing != lineSpacing ||
           seen_.fontStyle != fontStyle || seen_.richText != richText ||
           seen_.horizontalOverflow != horizontalOverflow || seen_.text != text || seen_.font != font;
}

// Must copy each field that LayoutInputsChanged compares: one left out would keep reporting a
// change on later passes.
void Text::KeepLayoutInputs() {
    seen_.text = text;  // keeps its capacity: a steady text costs no allocation
    seen_.font = font;
    seen_.fontSize = fontSize;
    seen_.fontStyle = fontStyle;
    seen_.lineSpacing = lineSpacing;
    seen_.richText = richText;
    seen_.horizontalOverflow = horizontalOverflow;
    seen_.measurer = measurerGeneration;
}

}  // namespace engine
