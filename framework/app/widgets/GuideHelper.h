#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <vector>

// Lifts UI elements above a tutorial's mask: each gets a canvas of its own that overrides the sorting order, and
// (optionally) a raycaster so it still takes touches. The recording forms keep what they added, for one clear.
// An element is lifted at most once between clears, and never one that carries a canvas of its own already.
class GuideHelper {
public:
    using Components = std::vector<engine::Ref<engine::Component>>;

    int baseOdrer = 500;  // the sorting order of lifted elements; the instance forms add their extra order
    Components tempCvss;  // every canvas and raycaster this instance added, in order

    // --- static forms: go or the object of cpm; MissingObject for none ---
    // Switches the object on for the additions and puts its own flag back after; appends what it added to cpms.
    static void AddCanvas(engine::SceneObject& go, int order, Components& cpms, bool addRaycaster);
    static void AddCanvas(engine::Component& cpm, int order, Components& cpms, bool addRaycaster);
    static void AddCanvas(engine::SceneObject& go, int order, bool addRaycaster);
    static void AddCanvas(engine::Component& cpm, int order, bool addRaycaster);
    // Destroys the components from the last to the first (a raycaster before the canvas it needs), then empties the
    // list; those that went with their object are skipped.
    static void ClearAllCanvas(Components& cpms);

    // --- instance forms: recorded in tempCvss, always with a raycaster ---
    void AddCanvas(engine::SceneObject& go) { AddCanvas(go, baseOdrer, tempCvss, true); }
    void AddCanvas(engine::Component& cpm) { AddCanvas(cpm, baseOdrer, tempCvss, true); }
    void AddCanvas(engine::SceneObject& go, int exOrder) { AddCanvas(go, exOrder + baseOdrer, tempCvss, true); }
    void AddCanvas(engine::Component& cpm, int exOrder) { AddCanvas(cpm, exOrder + baseOdrer, tempCvss, true); }
    void ClearAllCanvas() { ClearAllCanvas(tempCvss); }
};
