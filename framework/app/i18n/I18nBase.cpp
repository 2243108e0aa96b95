/*
 * Keeps one component in step with the language event, from Awake to OnDestroy.
 */
#include "framework/app/i18n/I18nBase.h"

#include "framework/app/i18n/Mgr.h"

namespace I18n {

void I18nBase::SetKey(const std::string& key) {
    m_key = key;
    OnLanguageChange();
}

void I18nBase::Awake() {
    Mgr::onLanguageChange().Add(engine::Delegate<void()>::Bind<&I18nBase::OnLanguageChange>(*this));
    // The first use of Mgr raises the event before Add runs, so the initial fill is made here.
    OnLanguageChange();
}

void I18nBase::OnDestroy() {
    Mgr::onLanguageChange().Remove(engine::Delegate<void()>::Bind<&I18nBase::OnLanguageChange>(*this));
}

}  // namespace I18n
