#pragma once

#include "engine/res/Resources.h"

#include <filesystem>
#include <fstream>

namespace Orvane::testing {

// A play scene with what the match build reads: the stage with its two start points, the camera rig at the root
// with the follow camera, and a floor; no level, no HUD.
inline constexpr const char* kSmallPlayScene = R"({"roots": [
  {"name": "Stage",
   "components": [{"type": "Orvane.PlayStage.Stage", "fields": {
     "hunterPoint": {"path": "Stage/HunterPoint", "type": "Engine.Transform"},
     "escaperPoint": {"path": "Stage/EscaperPoint", "type": "Engine.Transform"},
     "fCamera": {"path": "CameraRig/FollowCamera", "type": "FollowCamera"}}}],
   "children": [
     {"name": "HunterPoint", "transform": {"fields": {"localPosition": {"x": 0, "y": 0.05, "z": 8}}}},
     {"name": "EscaperPoint", "transform": {"fields": {"localPosition": {"x": 0, "y": 0.05, "z": -15}}}}]},
  {"name": "CameraRig", "children": [
    {"name": "FollowCamera",
     "components": [{"type": "FollowCamera", "fields": {
       "root": {"path": "CameraRig", "type": "Engine.Transform"},
       "innerCamera": {"path": "CameraRig/FollowCamera/InnerCamera", "type": "Engine.Camera"}}}],
     "children": [{"name": "InnerCamera", "components": [{"type": "Engine.Camera"}]}]}]},
  {"name": "Floor", "transform": {"fields": {"localPosition": {"x": 0, "y": -0.5, "z": 0}}},
   "components": [{"type": "Engine.BoxCollider", "fields": {"size": {"x": 60, "y": 1, "z": 40}}}]}
]})";

// Copies the shipped assets into assets, with the small play scene in the level's place, and reads resources from
// there.
inline void UseSmallPlayScene(const std::filesystem::path& assets) {
    std::filesystem::copy(engine::Resources::DefaultRoot(), assets, std::filesystem::copy_options::recursive);
    std::ofstream(assets / "Scenes/Stage_001.json", std::ios::trunc) << kSmallPlayScene;
    engine::Resources::Root(assets);
}

}  // namespace Orvane::testing
