#pragma once

#include "tests/game/stage/support/StageFixture.h"
#include "game/screens/RegisterGameTypes.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/res/Resources.h"
#include "engine/res/SceneFiles.h"

#include <cmath>
#include <string>

namespace Orvane::PlayStage::testing {

// The stage's engine (30 frames a second, the stage's physics rules) with the game's types and the shipped
// assets, for loading the play level as the game does.
class LevelFixture : public StageFixture {
protected:
    static constexpr const char* kLevel = "Stage_001";

    LevelFixture() {
        engine::Resources::Root(engine::Resources::DefaultRoot());
        RegisterGameTypes(engine::ClassRegistry::Global());
        GetEngine().Scenes().Source(engine::SceneFileSource());
    }

    // Loads the level and runs its first frame; false when it did not load.
    bool LoadLevel() {
        if (!GetEngine().Scenes().LoadScene(kLevel)) return false;
        StepFrames(1);
        return true;
    }

    // The object at a path of the loaded scene ("Items/KeyBox0"); fails the test when there is none.
    static Ref<engine::SceneObject> At(const std::string& path) {
        Ref<engine::SceneObject> found = engine::SceneObject::Find("/" + path);
        EXPECT_TRUE(found) << "no object [" << path << "] in the level";
        return found;
    }

    // Distance on the ground (x and z).
    static float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
};

}  // namespace Orvane::PlayStage::testing
