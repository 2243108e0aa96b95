#pragma once

#include "engine/core/Event.h"

#include <exception>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace I18n {

// Texts by key in the current language, and the switch between languages. Static state for the run; the first use
// of anything here loads the language list and the default (first) language. Missing or bad resources are logged
// and stood in for, so the manager always comes up.
class Mgr {
public:
    Mgr() = delete;

    // Told after each change of the text table (plain event: in order, failures reach the caller).
    static engine::Event<>& onLanguageChange();

    static const std::vector<std::string>& SupportedLanguages();
    static int LanguageIndex();            // -1 before the first language is set
    static const std::string& Language();  // "" before the first language is set

    // False when index is the current one; else switches (an out-of-range index is corrected to 0 with a warning),
    // reloads the table and announces it.
    static bool ChangeLanguage(int index);
    // False when language is the current one, or (with a warning) not configured.
    static bool ChangeLanguage(const std::string& language);
    // "" for a key the table lacks.
    static std::string GetText(const std::string& key);

    // Forgets everything, subscribers included: the next use initialises again. For tests.
    static void Reset();

private:
    static void EnsureInit();
    static void Init();
    static void SetSupportedLanguages(std::optional<std::vector<std::string>> names);
    static void SetLanguageIndex(int value);
    static std::optional<std::vector<std::string>> LoadLanguageNames();
    static int GetDefaultLanguageIndex();
    static std::optional<std::map<std::string, std::string>> LoadTextDict(const std::string& languageName);
    static void SetTextDict(std::optional<std::map<std::string, std::string>> textDict,
                            const std::string& languageName);
    static void LogError(const char* mName, const std::exception& e);

    static inline bool initialised_ = false;
    static inline engine::Event<> onLanguageChange_;
    static inline std::vector<std::string> m_names;
    static inline int m_curIndex = -1;
    static inline std::optional<std::string> m_curName;
    static inline std::map<std::string, std::string> m_textDict;
};

}  // namespace I18n
