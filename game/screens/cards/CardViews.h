#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

#include <string>
#include <string_view>

namespace Orvane::Model::ItemCard {
class Base;
}

namespace Orvane::UI {

// Small view steps shared by the card screens: pictures by path, the card icon and frame, parts by path.
struct CardViews {
    // The sprite at path on image (none, with a warning, when it does not load); nothing without an image.
    static void SetSprite(const engine::Ref<engine::Image>& image, const std::string& path);
    // The card's icon "Home/ItemCard/<id>" at its native size; the sprite is named by the card id.
    static void SetIcon(const engine::Ref<engine::Image>& image, const std::string& id);
    // The quality frame of the card's configured quality.
    static std::string QualityPath(const Model::ItemCard::Base& model);
    // The level text, "<level>级".
    static std::string LevelText(std::int32_t level);
    // The fragments needed for the next level: the threshold at min(level, count - 1); 0 without thresholds.
    static std::int32_t Needed(const Model::ItemCard::Base& model, std::int32_t level);

    // The component T on the object at path below from; none when either is absent.
    template <class T>
    static engine::Ref<T> Part(engine::Transform& from, std::string_view path) {
        engine::Ref<engine::Transform> found = from.Find(path);
        return found ? found->Owner().GetComponent<T>() : engine::Ref<T>();
    }
    static void ShowPart(engine::Transform& from, std::string_view path, bool on) {
        if (engine::Ref<engine::Transform> found = from.Find(path)) found->Owner().SetActive(on);
    }
};

}  // namespace Orvane::UI
