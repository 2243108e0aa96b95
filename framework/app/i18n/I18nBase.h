#pragma once

#include "engine/core/Behaviour.h"

#include <boost/describe/class.hpp>

#include <string>

namespace I18n {

// A component that fills one UI element from a key in the current language, again after every language change,
// from its wake until it is destroyed.
class I18nBase : public engine::Behaviour {
public:
    const std::string& key() const { return m_key; }
    virtual void SetKey(const std::string& key);

    BOOST_DESCRIBE_CLASS(I18nBase, (engine::Behaviour), (), (m_key), ())

protected:
    virtual void OnUpdate() = 0;
    virtual void OnLanguageChange() { OnUpdate(); }
    void Awake() override;
    void OnDestroy() override;

    std::string m_key;
};

}  // namespace I18n
