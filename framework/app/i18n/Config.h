#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace I18n {

// Where the localisation resources live and how they are read.
// - "I18n/Languages": a JSON array of language names; "I18n/Text/<language>": a JSON object key -> text;
//   "I18n/Image/<language>/<key>": one sprite per key.
// - Names and keys taken from data must be one plain path segment (no "/", ".", "..", control bytes), so a path
//   made from them never leaves its folder.
struct Config {
    static constexpr std::string_view BASE_PATH = "I18n/";
    static constexpr std::string_view IMAGE_PATH = "I18n/Image/";
    static constexpr std::string_view TEXT_PATH = "I18n/Text/";

    // MissingObject when the resource is missing, InvalidArgument when its JSON does not fit.
    static std::vector<std::string> LoadLanguageNames();
    // The same failures, and InvalidArgument for a language that is not a plain segment.
    static std::map<std::string, std::string> LoadLanguage(const std::string& language);
    static int GetDefaultLanguageIndex(const std::vector<std::string>& names);

    // The sprite path of key under language; empty when either is not a plain segment.
    static std::string ImagePath(std::string_view language, std::string_view key);
    // True when text can stand as one segment of a resource path.
    static bool IsPlainSegment(std::string_view text);

private:
    static std::string LoadText(const std::string& path);
};

}  // namespace I18n
