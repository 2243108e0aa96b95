#pragma once

// ==== Sections ====
// DemoFieldInfo  per-field metadata a configuration type may give
// DemoOption<T>  the overlay: nested types, layout (Init), field walk (ParseFields), drawing (OnGUI)

#include "framework/app/devtools/DemoGui.h"
#include "engine/base/Failure.h"
#include "engine/base/Log.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/reflect/TypeName.h"

#include <boost/describe/members.hpp>
#include <boost/describe/modifiers.hpp>
#include <boost/mp11/algorithm.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

// ==== DemoFieldInfo ====

// What the panel knows of one field beyond its type: a value range (integer and real fields get a slider only with
// one) and a header text shown in place of the name. A configuration type gives them through an optional
//   static DemoFieldInfo DemoInfo(std::string_view fieldName);
// Fields are the public members described with Boost.Describe, in declaration order; a class-typed field is shown as
// a group of its own fields when its class is described too (the "serialisable" mark).
struct DemoFieldInfo {
    bool hasRange = false;
    float min = 0;
    float max = 0;
    std::string header;  // empty: the field's name
};

// ==== DemoOption<T> ====

// A developer overlay that lists the fields of a configuration object as labelled text fields, toggles and sliders
// (immediate-mode, DemoGui::Current), writing every change into the object at once. "Option" shows and hides the
// rows; "Restart" keeps the edited object in gConfig and reloads the current scene, whose panel starts from it.
// The layout is computed once, at start, from the screen width.
template <class T>
class DemoOption : public engine::Behaviour {
public:
    static_assert(boost::describe::has_describe_members<T>::value,
                  "DemoOption: T declares its fields with Boost.Describe");

    // --- nested types ---
    struct ConfigBase {
        BOOST_DESCRIBE_CLASS(ConfigBase, (), (), (), ())
    };
    // Row kinds: the type names of the edited field types, and the GUI elements.
    struct FullTypeFlags {
        static constexpr std::string_view Int = "int32";
        static constexpr std::string_view Float = "float32";
        static constexpr std::string_view String = "string";
        static constexpr std::string_view Bool = "bool";
        static constexpr std::string_view Vector3 = "Engine.Vector3";
        static constexpr std::string_view Vector2 = "Engine.Vector2";
        static constexpr std::string_view Color = "Engine.Color";
        static constexpr std::string_view Label = "GUI.Label";
        static constexpr std::string_view Button = "GUI.Button";
        static constexpr std::string_view Box = "GUI.Box";
    };
    struct GUIData {
        std::string name;
        engine::Rect rect;
    };
    using FieldRef = std::variant<std::monostate, int*, float*, std::string*, bool*>;
    struct GUIItemData : GUIData {
        std::string typeFullName;
        float max = 0;
        float min = 0;
        bool skip = false;
        FieldRef fi;                // the edited field, inside c (which lives as long as the panel)
        const void* obj = nullptr;  // the object holding it
        engine::Rect cpmRect;
    };
    struct VGrid {
        std::vector<float> ws;
        float x = 0, y = 0, h = 0, sw = 0, sh = 0;
        int line = 0;

        VGrid(int wph, int wps, int column, int totleWidth) {
            if (wph <= 0 || wps <= 0) throw engine::InvalidArgument("DemoOption: grid divisors must be above 0");
            float w = totleWidth > 0 ? float(totleWidth) : DemoGui::Current().ScreenSize().x;
            x = y = h = w / float(wph);
            sw = w / float(wps);
            sh = h * 0.5f;
            ws.assign(std::size_t(std::max(3, column + 1)), 0.0f);
            ws[1] = w - 2 * x;
            for (std::size_t i = 2; i < ws.size(); ++i) ws[i] = (ws[1] - sw * float(i - 1)) / float(i);
        }
        float Cell(int column) const {
            if (column < 0 || std::size_t(column) >= ws.size())
                throw engine::IndexOutOfRange(fmt::format("DemoOption: grid column [{}]", column));
            return ws[std::size_t(column)];
        }
        float GetWidth(int column, int xOfs) const { return x + (Cell(column) + sw) * float(xOfs); }
        float GetHeight(int yOfs) const { return y + (h + sh) * float(yOfs); }
        engine::Rect GetRect(int column, int xOfs, int yOfs) {  // NOTE: not const, so an int row never reads as a bool
            return {GetWidth(column, xOfs), GetHeight(yOfs), Cell(column), h};
        }
        engine::Rect GetRect(int column, int xOfs, bool newLine) {
            if (newLine) ++line;
            return GetRect(column, xOfs, line);
        }
    };

    // --- the configuration carried across a restart ---
    static inline std::shared_ptr<T> gConfig;

    DemoOption() : c(gConfig ? gConfig : std::make_shared<T>()) {}

    virtual int widthPreSpace() const { return 9; }
    virtual bool useSlider() const { return true; }

    // Builds the layout and the rows from c.
    virtual void Init() {
        VGrid vg(20, 20, 4, -1);
        fontSize = int(vg.h * 0.7f);
        optBtn = {"Option", vg.GetRect(4, 0, 0)};
        resetBtn = {"Restart", vg.GetRect(4, 1, 0)};
        mask = {0, 0, 0, 0};
        ParseFields(vg, *c);
        if (datas.empty()) return;
        engine::Vector2 screen = DemoGui::Current().ScreenSize();
        mask.y = datas.front().rect.y - vg.sh / 2;
        mask.width = screen.x;
        mask.height = screen.y - vg.y - mask.y + vg.sh;
        float bottom = datas.back().rect.y + datas.back().rect.height;
        float limit = screen.y - vg.y;
        if (bottom <= limit) return;
        useSv = true;
        engine::Log::Info(fmt::format("[useSv]{} / {}", bottom, limit));
        for (GUIItemData& d : datas) {
            d.rect.x -= vg.x;
            d.rect.y -= 2 * vg.y;
            d.cpmRect.x -= vg.x;
            d.cpmRect.y -= 2 * vg.y;
        }
        svShow = vg.GetRect(1, 0, 1);
        svShow.height = screen.y - svShow.y - vg.y;
        svShow.width += vg.x;
        svCnt = vg.GetRect(1, 0, vg.line - 1);
        svCnt.height += svCnt.y;
        svCnt.x = 0;
        svCnt.y = 0;
    }

    // Keeps c in gConfig and loads the current scene again.
    virtual void Restart(std::shared_ptr<T> config) {
        gConfig = std::move(config);
        engine::SceneManager& scenes = engine::Engine::Current().Scenes();
        scenes.LoadScene(scenes.ActiveScene().Name());
    }

    // --- read by tools and tests ---
    const std::vector<GUIItemData>& Rows() const { return datas; }
    const T& Config() const { return *c; }
    bool Shown() const { return show; }
    bool UsesScrollView() const { return useSv; }
    engine::Rect Mask() const { return mask; }
    engine::Rect ScrollContent() const { return svCnt; }

protected:
    void Start() override {
        Init();
        LogDatas();
    }

    void OnGUI() override {
        DemoGui& gui = DemoGui::Current();
        gui.FontSize(fontSize);
        if (DrawButton(optBtn)) show = !show;
        if (!show) return;
        gui.Box(mask, "");
        if (useSv) svPos = gui.BeginScrollView(svShow, svPos, svCnt);
        for (GUIItemData& d : datas) DrawItem(d);
        if (useSv) gui.EndScrollView();
        if (DrawButton(resetBtn)) Restart(c);
    }

    template <class U>
    void ParseFields(VGrid& vg, U& obj) {
        using Members =
            boost::describe::describe_members<U, boost::describe::mod_public | boost::describe::mod_inherited>;
        engine::Log::Info(fmt::format("[ParseFields]{}", boost::mp11::mp_size<Members>::value));
        boost::mp11::mp_for_each<Members>([&](auto member) {
            using F = std::remove_cvref_t<decltype(obj.*member.pointer)>;
            if constexpr (std::is_class_v<F> && !std::is_same_v<F, std::string>) {
                engine::Log::Info("[IsClass]" + FullName<F>());
                if constexpr (boost::describe::has_describe_members<F>::value) {
                    GUIItemData row;
                    row.typeFullName = std::string(FullTypeFlags::Label);
                    row.name = "  [" + Caption<U>(member.name) + "]";
                    row.rect = vg.GetRect(1, 0, true);
                    datas.push_back(std::move(row));
                    ParseFields(vg, obj.*member.pointer);
                }
            } else {
                ParseField<U, F>(vg, obj, obj.*member.pointer, member.name);
            }
        });
    }

    template <class U, class F>
    void ParseField(VGrid& vg, U& obj, F& field, const char* name) {
        engine::Log::Info("[ParseField]" + FullName<F>());
        DemoFieldInfo info = Info<U>(name);
        GUIItemData row;
        if constexpr (std::is_same_v<F, std::string> || std::is_same_v<F, bool>) {
            row.fi = &field;
        } else if constexpr (std::is_same_v<F, int> || std::is_same_v<F, float>) {
            if (!info.hasRange) return;
            row.fi = &field;
            row.max = info.max;
            row.min = info.min;
        } else {
            return;
        }
        row.typeFullName = FullName<F>();
        row.obj = &obj;
        row.name = info.header.empty() ? std::string(name) : info.header;
        row.rect = vg.GetRect(2, 0, true);
        row.cpmRect = vg.GetRect(2, 1, false);
        datas.push_back(std::move(row));
    }

    void LogDatas() const {
        for (std::size_t i = 0; i < datas.size(); ++i)
            engine::Log::Info(fmt::format("{}:{}/{}", i, datas[i].name, datas[i].typeFullName));
    }

    void DrawItem(GUIItemData& data) {
        DemoGui& gui = DemoGui::Current();
        std::string label = data.name;
        if (auto* s = std::get_if<std::string*>(&data.fi)) {
            **s = gui.TextField(data.cpmRect, **s);
        } else if (auto* b = std::get_if<bool*>(&data.fi)) {
            **b = gui.Toggle(data.cpmRect, **b);
        } else if (auto* i = std::get_if<int*>(&data.fi)) {
            float s = gui.HorizontalSlider(data.cpmRect, float(**i), data.min, data.max);
            int n = std::isfinite(s) ? int(std::clamp(std::trunc(double(s)), -2147483648.0, 2147483647.0)) : **i;
            if (n != **i) **i = n;
            label = fmt::format("{} : {}", data.name, n);
        } else if (auto* f = std::get_if<float*>(&data.fi)) {
            float s = gui.HorizontalSlider(data.cpmRect, **f, data.min, data.max);
            if (s != **f) **f = s;
            label = fmt::format("{} : {:.2f}", data.name, s);
        } else if (data.typeFullName == FullTypeFlags::Box) {
            DrawBox(data);
            return;
        } else if (data.typeFullName != FullTypeFlags::Label) {
            return;
        }
        gui.Label(data.rect, label);
    }

    bool DrawButton(const GUIData& data) { return DemoGui::Current().Button(data.rect, data.name); }

    void DrawBox(const GUIItemData& data) {
        DemoGui::Current().Box(data.rect, data.name);
        DemoGui::Current().Box(data.cpmRect, data.name);
    }

    std::shared_ptr<T> c;
    int fontSize = 0;
    GUIData optBtn;
    GUIData resetBtn;
    std::vector<GUIItemData> datas;
    bool show = false;

private:
    template <class F>
    static std::string FullName() {
        if constexpr (std::is_same_v<F, int>)
            return std::string(FullTypeFlags::Int);
        else if constexpr (std::is_same_v<F, float>)
            return std::string(FullTypeFlags::Float);
        else if constexpr (std::is_same_v<F, std::string>)
            return std::string(FullTypeFlags::String);
        else if constexpr (std::is_same_v<F, bool>)
            return std::string(FullTypeFlags::Bool);
        else if constexpr (engine::HasTypeName<F>)
            return std::string(engine::TypeName<F>());
        else
            return engine::ReadableTypeName<F>();
    }
    template <class U>
    static DemoFieldInfo Info(std::string_view name) {
        if constexpr (requires {
                          { U::DemoInfo(name) } -> std::convertible_to<DemoFieldInfo>;
                      })
            return U::DemoInfo(name);
        else
            return {};
    }
    template <class U>
    static std::string Caption(std::string_view name) {
        DemoFieldInfo info = Info<U>(name);
        return info.header.empty() ? std::string(name) : info.header;
    }

    bool useSv = false;
    engine::Vector2 svPos{};
    engine::Rect svShow{};
    engine::Rect svCnt{};
    engine::Rect mask{};
};
