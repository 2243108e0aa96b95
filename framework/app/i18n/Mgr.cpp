#include "framework/app/i18n/Mgr.h"

#include "framework/app/i18n/Config.h"
#include "engine/base/Log.h"

#include <fmt/format.h>

namespace I18n {

engine::Event<>& Mgr::onLanguageChange() {
    EnsureInit();
    return onLanguageChange_;
}

const std::vector<std::string>& Mgr::SupportedLanguages() {
    EnsureInit();
    return m_names;
}

int Mgr::LanguageIndex() {
    EnsureInit();
    return m_curIndex;
}

const std::string& Mgr::Language() {
    EnsureInit();
    static const std::string none;
    return m_curName ? *m_curName : none;
}

bool Mgr::ChangeLanguage(int index) {
    EnsureInit();
    if (index == m_curIndex) return false;
    SetLanguageIndex(index);
    // The name is read through m_curIndex, not index, because SetLanguageIndex may have corrected
    // an out-of-range argument.
    std::string name = m_names[static_cast<std::size_t>(m_curIndex)];
    SetTextDict(LoadTextDict(name), name);
    return true;
}

bool Mgr::ChangeLanguage(const std::string& language) {
    EnsureInit();
    if (m_curName && language == *m_curName) return false;
    for (std::size_t i = 0; i < m_names.size(); ++i)
        if (m_names[i] == language) return ChangeLanguage(static_cast<int>(i));
    engine::Log::Warning("[I18n][Mgr][ChangeLanguage] '" + language + "' is not in 'Configed Languages', change fail.");
    return false;
}

std::string Mgr::GetText(const std::string& key) {
    EnsureInit();
    auto found = m_textDict.find(key);
    return found == m_textDict.end() ? std::string() : found->second;
}

void Mgr::Reset() {
    initialised_ = false;
    onLanguageChange_.Clear();
    m_names.clear();
    m_curIndex = -1;
    m_curName.reset();
    m_textDict.clear();
}

void Mgr::EnsureInit() {
    if (initialised_) return;
    initialised_ = true;  // first: the steps of Init use the public operations
    Init();
}

void Mgr::Init() {
    m_curIndex = -1;
    // The list must come first: the default index is computed from m_names, and SetLanguageIndex
    // checks its range against that list.
    SetSupportedLanguages(LoadLanguageNames());
    ChangeLanguage(GetDefaultLanguageIndex());
}

void Mgr::SetSupportedLanguages(std::optional<std::vector<std::string>> names) {
    if (!names || names->empty()) {
        engine::Log::Error(std::string("[I18n][Mgr][SupportedLanguages][Set] 'Configed Languages' is ") +
                           (names ? "Length 0" : "null") + ".");
        // One placeholder entry keeps the list non-empty, so the corrected index 0 can still be
        // read from m_names.
        names = std::vector<std::string>{"No Any Language"};
    }
    m_names = std::move(*names);
}

void Mgr::SetLanguageIndex(int value) {
    // With two languages, 0 and 1 pass, while -1 and 2 become 0.
    if (value < 0 || static_cast<std::size_t>(value) >= m_names.size()) {
        engine::Log::Warning(
            "[I18n][Mgr][LanguageIndex][Set] value({}) is over range with 'Configed Languages'({}), "
            "it will be fix to 0.",
            value, m_names.size());
        value = 0;
    }
    m_curIndex = value;
}

std::optional<std::vector<std::string>> Mgr::LoadLanguageNames() {
    try {
        return Config::LoadLanguageNames();
    } catch (const std::exception& e) {
        LogError("LoadLanguages", e);
        return std::nullopt;
    }
}

int Mgr::GetDefaultLanguageIndex() {
    try {
        return Config::GetDefaultLanguageIndex(m_names);
    } catch (const std::exception& e) {
        LogError("GetDefaultLanguageIndex", e);
        return -1;
    }
}

std::optional<std::map<std::string, std::string>> Mgr::LoadTextDict(const std::string& languageName) {
    try {
        return Config::LoadLanguage(languageName);
    } catch (const std::exception& e) {
        LogError("LoadTextDict", e);
        return std::nullopt;
    }
}

void Mgr::SetTextDict(std::optional<std::map<std::string, std::string>> textDict, const std::string& languageName) {
    if (!textDict) {
        engine::Log::Error("[I18n][Mgr][SetTextDict][" + languageName + "] textDict is null.");
        // A failed load still replaces the old table, so lookups give empty strings rather than
        // texts of the previous language.
        textDict = std::map<std::string, std::string>{{"Language Not Config", ""}};
    }
    m_textDict = std::move(*textDict);
    m_curName = languageName;
    // Raised last, once index, name and table agree; the handlers run inside the call that made
    // the switch.
    onLanguageChange_.Raise();
}

void Mgr::LogError(const char* mName, const std::exception& e) {
    engine::Log::Error(fmt::format("[I18n][Mgr][{}][Error]", mName));
    engine::Log::Exception(e);
}

}  // namespace I18n
