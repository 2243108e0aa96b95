/*
 * Reads the localisation JSON and builds the resource paths for texts and sprites. Both loaders go
 * through LoadText and ParseJson, then check the shape of the result themselves, so a caller gets
 * either a complete list or map or an exception. Names are checked with IsPlainSegment at the
 * point where a path is made from them.
 */
#include "framework/app/i18n/Config.h"

#include "engine/base/Failure.h"
#include "engine/res/ResourcePath.h"
#include "engine/res/Resources.h"
#include "engine/res/TextAsset.h"

#include <boost/json.hpp>
#include <fmt/format.h>

namespace I18n {

namespace {

// The error_code overload keeps the parser from throwing its own type, so bad JSON surfaces as
// InvalidArgument with the path in its message.
boost::json::value ParseJson(const std::string& text, const std::string& path) {
    boost::system::error_code ec;
    boost::json::value v = boost::json::parse(text, ec);
    if (ec) throw engine::InvalidArgument(fmt::format("I18n: [{}] is not JSON: {}", path, ec.message()));
    return v;
}

}  // namespace

bool Config::IsPlainSegment(std::string_view text) {
    // The slash needs its own test because a whole resource path may contain one, while a single
    // segment may not.
    return text.find('/') == std::string_view::npos && engine::ResourcePathProblem(text).empty();
}

std::string Config::LoadText(const std::string& path) {
    engine::Ref<engine::TextAsset> asset = engine::Resources::LoadText(path);
    if (!asset) throw engine::MissingObject(fmt::format("I18n: no text resource [{}]", engine::PrintablePath(path)));
    return asset->Text();
}

std::vector<std::string> Config::LoadLanguageNames() {
    std::string path = std::string(BASE_PATH) + "Languages";
    boost::json::value json = ParseJson(LoadText(path), path);
    if (!json.is_array()) throw engine::InvalidArgument(fmt::format("I18n: [{}] is not an array of names", path));
    std::vector<std::string> names;
    for (const boost::json::value& item : json.as_array()) {
        if (!item.is_string())
            throw engine::InvalidArgument(fmt::format("I18n: [{}] holds a name that is not a string", path));
        // Names keep their order in the file, so an index into this list matches it. They are not
        // checked as segments here; LoadLanguage does that.
        names.emplace_back(item.as_string());
    }
    return names;
}

std::map<std::string, std::string> Config::LoadLanguage(const std::string& language) {
    // Checked before the path is built, so a name with a slash never reaches the loader.
    if (!IsPlainSegment(language))
        throw engine::InvalidArgument(
            fmt::format("I18n: language [{}] is not a plain name", engine::PrintablePath(language)));
    std::string path = std::string(TEXT_PATH) + language;
    boost::json::value json = ParseJson(LoadText(path), path);
    if (!json.is_object()) throw engine::InvalidArgument(fmt::format("I18n: [{}] is not an object of texts", path));
    std::map<std::string, std::string> texts;
    for (const auto& [key, value] : json.as_object()) {
        if (!value.is_string())
            throw engine::InvalidArgument(
                fmt::format("I18n: [{}] key [{}] is not a string", path, std::string_view(key)));
        texts[std::string(key)] = std::string(value.as_string());
    }
    return texts;
}

// Gives 0 for an empty list too, so the caller must check the size before indexing.
int Config::GetDefaultLanguageIndex(const std::vector<std::string>&) { return 0; }

std::string Config::ImagePath(std::string_view language, std::string_view key) {
    // Unlike LoadLanguage, a bad name gives an empty path instead of throwing. Language "en" and
    // key "flag" give "I18n/Image/en/flag".
    if (!IsPlainSegment(language) || !IsPlainSegment(key)) return {};
    return fmt::format("{}{}/{}", IMAGE_PATH, language, key);
}

}  // namespace I18n
