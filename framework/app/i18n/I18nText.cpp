/*
 * Each change of key, arguments or language looks the text up again into m_text, from which
 * OnUpdate writes the target, formatted when there are arguments.
 */
#include "framework/app/i18n/I18nText.h"

#include "framework/app/i18n/CompositeFormat.h"
#include "framework/app/i18n/Mgr.h"
#include "engine/base/Failure.h"
#include "engine/base/Log.h"

namespace I18n {

void I18nText::Set(const std::string& key, std::vector<engine::Box> args) {
    // Arguments and key are both stored before the single refresh, so the new text is not
    // formatted with the old arguments.
    m_args = std::move(args);
    m_key = key;
    OnLanguageChange();
}

void I18nText::SetArgs(std::vector<engine::Box> args) {
    m_args = std::move(args);
    OnLanguageChange();
}

void I18nText::OnLanguageChange() {
    m_text = Mgr::GetText(m_key);
    OnUpdate();
}

void I18nText::OnUpdate() {
    if (!target) throw engine::MissingObject("I18n: I18nText of key [" + m_key + "] has no target text");
    // Without arguments braces stay literal: a text of "{0}" is shown as written.
    if (m_args.empty()) {
        target->text = m_text;
        return;
    }
    if (std::optional<std::string> formatted = CompositeFormat(m_text, m_args)) {
        target->text = std::move(*formatted);
    } else {
        engine::Log::Warning("[I18n][I18nText] text of key '" + m_key + "' is not a valid format, shown as it is.");
        target->text = m_text;
    }
}

}  // namespace I18n
