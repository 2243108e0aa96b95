#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

#include <string>
#include <vector>

namespace engine::testing {

// One list of "tag.Callback" lines that recording behaviours and hooks write to, reset by each test.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}
inline void Note(std::string line) { Journal().push_back(std::move(line)); }

// A behaviour that notes every callback it gets, under the tag set in NextTag when it was made.
class Recorder : public Behaviour {
public:
    static inline std::string NextTag = "R";
    std::string tag = NextTag;

protected:
    void Awake() override { Note(tag + ".Awake"); }
    void OnEnable() override { Note(tag + ".OnEnable"); }
    void Start() override { Note(tag + ".Start"); }
    void FixedUpdate() override { Note(tag + ".FixedUpdate"); }
    void Update() override { Note(tag + ".Update"); }
    void LateUpdate() override { Note(tag + ".LateUpdate"); }
    void OnGUI() override { Note(tag + ".OnGUI"); }
    void OnDisable() override { Note(tag + ".OnDisable"); }
    void OnDestroy() override { Note(tag + ".OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(tag + (paused ? ".Pause" : ".Resume")); }
    void OnApplicationFocus(bool focused) override { Note(tag + (focused ? ".Focus" : ".Blur")); }
    void OnApplicationQuit() override { Note(tag + ".Quit"); }
};

// Adds a Recorder tagged tag to object.
inline Ref<Recorder> AddRecorder(const Ref<SceneObject>& object, std::string tag) {
    Recorder::NextTag = std::move(tag);
    return object->AddComponent<Recorder>();
}

// The journal lines that start with prefix, in order.
inline std::vector<std::string> Lines(const std::string& prefix = "") {
    std::vector<std::string> out;
    for (const auto& line : Journal())
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

}  // namespace engine::testing
