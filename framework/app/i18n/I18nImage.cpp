#include "framework/app/i18n/I18nImage.h"

#include "framework/app/i18n/Config.h"
#include "framework/app/i18n/Mgr.h"
#include "engine/base/Failure.h"
#include "engine/ui/Sprite.h"

namespace I18n {

void I18nImage::OnUpdate() {
    if (!target) throw engine::MissingObject("I18n: I18nImage of key [" + m_key + "] has no target image");
    std::string path = Config::ImagePath(Mgr::Language(), m_key);
    if (path.empty()) return;  // a key or language that is not a plain name has no sprite
    std::shared_ptr<const engine::Sprite> sprite = engine::Sprite::Load(path);
    if (!sprite) return;
    target->sprite = std::move(sprite);
    target->SetNativeSize();
}

}  // namespace I18n
