#pragma once

#include "framework/app/i18n/I18nBase.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Box.h"
#include "engine/reflect/TypeName.h"
#include "engine/ui/Text.h"

#include <boost/describe/class.hpp>

#include <string>
#include <vector>

namespace I18n {

// Sets a UI text to the text of its key, formatted with its arguments when it has any ({0} is the first).
// A malformed format (unmatched brace, placeholder without argument) leaves the looked-up text as it is, with a
// warning.
class I18nText : public I18nBase {
public:
    engine::Ref<engine::Text> target;

    virtual void Set(const std::string& key, std::vector<engine::Box> args);
    virtual void SetArgs(std::vector<engine::Box> args);

    BOOST_DESCRIBE_CLASS(I18nText, (I18nBase), (target), (), ())

protected:
    void OnLanguageChange() override;
    void OnUpdate() override;

    std::string m_text;
    std::vector<engine::Box> m_args;  // empty: no formatting
};

ENGINE_TYPE_NAME(I18nText, "I18n.I18nText")

}  // namespace I18n
