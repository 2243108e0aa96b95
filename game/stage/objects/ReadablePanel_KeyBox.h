#pragma once

#include "game/stage/objects/KeyBox.h"
#include "game/stage/objects/ReadablePanel.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeName.h"
#include "engine/ui/Image.h"

#include <boost/describe.hpp>

namespace Orvane::PlayStage {

// A key box's panel: its icon shows while the box is not finished.
class ReadablePanel_KeyBox : public ReadablePanel {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<KeyBox> keybox;

    void OnInit() override;

    BOOST_DESCRIBE_CLASS(ReadablePanel_KeyBox, (ReadablePanel), (icon, keybox), (), ())

protected:
    void OnDestroy() override;

private:
    void On_isFinish_VC(const bool& nv, const bool& ov);

    engine::Ref<KeyBox> listened_;  // the box subscribed to, so that the same one is left
};
ENGINE_TYPE_NAME(ReadablePanel_KeyBox, "Orvane.PlayStage.ReadablePanel_KeyBox")

}  // namespace Orvane::PlayStage
