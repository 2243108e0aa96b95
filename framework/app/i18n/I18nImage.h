#pragma once

#include "framework/app/i18n/I18nBase.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeName.h"
#include "engine/ui/Image.h"

#include <boost/describe/class.hpp>

namespace I18n {

// Sets a UI image to the sprite of its key under the current language, at the sprite's native size; keeps the old
// sprite when there is none.
class I18nImage : public I18nBase {
public:
    engine::Ref<engine::Image> target;

    BOOST_DESCRIBE_CLASS(I18nImage, (I18nBase), (target), (), ())

protected:
    void OnUpdate() override;
};

ENGINE_TYPE_NAME(I18nImage, "I18n.I18nImage")

}  // namespace I18n
