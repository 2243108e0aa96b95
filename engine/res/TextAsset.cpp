/*
 * Holds a file's text and turns it into a JSON tree when a caller first asks, keeping the result
 * for later calls. A parse failure becomes one log line and a null result.
 */
#include "engine/res/TextAsset.h"

#include "engine/base/Log.h"
#include "engine/reflect/Json.h"

#include <fmt/format.h>

#include <string>
#include <string_view>

namespace engine {
namespace {

// "line 3, column 7 (syntax error)" for a parse failure.
std::string ParsePosition(const ParseFailure& failure) {
    std::string prefix = fmt::format("json: line {}, column {}: ", failure.Line(), failure.Column());
    std::string_view reason = failure.what();
    // The log line gives the position itself, so the same prefix is cut from the parser's message;
    // a message without it stays whole.
    if (reason.starts_with(prefix)) reason.remove_prefix(prefix.size());
    return fmt::format("line {}, column {} ({})", failure.Line(), failure.Column(), reason);
}

}  // namespace

TextAsset::TextAsset(std::string path, std::string text) : path_(std::move(path)), text_(std::move(text)) {}

TextAsset::~TextAsset() = default;

const boost::json::value* TextAsset::Json() const {
    if (!parsed_) {
        // Set before parsing, so malformed text is neither parsed nor logged again on later calls.
        parsed_ = true;
        try {
            json_ = std::make_unique<boost::json::value>(JsonParse(text_));
        } catch (const ParseFailure& failure) {
            Log::Error("res: [{}] is malformed JSON at {}, giving none", path_, ParsePosition(failure));
        }
    }
    return json_.get();
}

}  // namespace engine
