#pragma once

#include "framework/core/pool/ComponentPool.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

// Floating texts that rise from one spot and vanish, drawn from a pool of clones of a text (5 made at once, under
// the template's parent, as UI elements). Several can rise at once; the pool grows when needed.
class RiseText {
public:
    // MissingObject when the template is none.
    explicit RiseText(engine::Ref<engine::Text> text);
    RiseText(engine::Ref<engine::Text> text, float duration, float height);
    RiseText(engine::Ref<engine::Text> text, float duration);
    // Stops the rises under way (their texts stay where they are).
    virtual ~RiseText();
    RiseText(const RiseText&) = delete;
    RiseText& operator=(const RiseText&) = delete;

    float height = 0;    // the local y a text rises to
    float duration = 0;  // seconds of the rise

    // A text from the pool rising to height over duration, given back to the pool when it arrives.
    virtual engine::Ref<engine::Text> Show();
    virtual engine::Ref<engine::Text> Show(const std::string& msg);

    const ComponentPool<engine::Text>& Pool() const { return pool; }

protected:
    virtual void OnMoveEnd(engine::Ref<engine::Text> item);

private:
    engine::Ref<engine::Text> Rise(engine::Ref<engine::Text> item);

    ComponentPool<engine::Text> pool;
    std::vector<engine::Tween> rising_;  // for the destructor only
};
