#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// An on-screen developer overlay built in code: a scrolling log on the left, a column of buttons on the right
// ("Close", "Clear", then the configured ones), above every other screen and kept across scene loads.
// - Open builds it on the first call and only shows it again later (later configs are ignored); an overlay whose
//   root was destroyed is built anew.
// - A button runs its action between a start and an end line in the log; a failure is written there and never
//   leaves the tap.
// - Log before the first Open does nothing.
class DebugPanel {
public:
    DebugPanel() = default;

    struct BtnConfig {
        std::string name;  // the label, and the tag of the button's log lines
        std::function<void()> onTap;
        BtnConfig(std::string name, std::function<void()> onTap) : name(std::move(name)), onTap(std::move(onTap)) {}
    };

    // A button of the column and its label.
    class BtnObj {
    public:
        engine::Ref<engine::Button> btn;
        engine::Ref<engine::Text> txt;

        // A copy of the button's object under the same parent (last in the column), with the text of its first child.
        BtnObj Clone() const;
        // Labels the button and adds the tap handler to its click.
        void Set(const BtnConfig& cfg);

    private:
        std::shared_ptr<BtnConfig> cfg;
    };

    static void Open(const std::vector<BtnConfig>& cfgs);
    // Appends s and a line break to the log text.
    static void Log(const std::string& s);

private:
    static void Close();
    static void Clear();
    static void Tap(const BtnConfig& cfg);
    static void BuildLog();
    static void BuildButtons();

    static inline engine::Ref<engine::RectTransform> root;
    static inline engine::Ref<engine::Text> logTxt;
    static inline BtnObj baseBO;
};
