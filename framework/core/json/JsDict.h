#pragma once

#include "engine/base/Failure.h"
#include "engine/reflect/Enum.h"

#include <fmt/format.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

// A dictionary of configuration data by text key that also takes integer and enumeration keys: an integer stands
// for its decimal text (-3 is "-3"), a member for its name. It is a std::map (walked in key order), with indexers.
// - Item(key) reads, throwing engine::MissingKey when the key is absent; Item(key, value) stores or replaces.
// - Main thread only, like every container.
template <class T>
class JsDict : public std::map<std::string, T, std::less<>> {
public:
    using Map = std::map<std::string, T, std::less<>>;
    using Map::Map;

    // --- indexers ---
    T Item(std::string_view key) const {
        auto found = this->find(key);
        if (found == this->end()) throw engine::MissingKey(fmt::format("JsDict: no entry [{}]", key));
        return found->second;
    }
    void Item(std::string_view key, T value) { this->insert_or_assign(std::string(key), std::move(value)); }
    T Item(int key) const { return Item(std::to_string(key)); }
    void Item(int key, T value) { Item(std::to_string(key), std::move(value)); }
    template <engine::DescribedEnum E>
    T Item(E key) const {
        return Item(engine::EnumName(key));
    }
    template <engine::DescribedEnum E>
    void Item(E key, T value) {
        Item(engine::EnumName(key), std::move(value));
    }

    // --- filling from an enumeration ---
    // A new dictionary filled by AddFormEnum.
    template <engine::DescribedEnum TEnum>
    static JsDict CreateFormEnum(const std::function<T(const std::string&)>& onCreate) {
        JsDict dict;
        AddFormEnum<TEnum>(dict, onCreate);
        return dict;
    }
    // For every member of TEnum in value order, stores onCreate(name) under the name, replacing an entry there.
    template <engine::DescribedEnum TEnum>
    static void AddFormEnum(JsDict& dict, const std::function<T(const std::string&)>& onCreate) {
        for (const auto& member : engine::EnumMembers<TEnum>()) {
            std::string name(member.name);
            dict.Item(name, onCreate(name));
        }
    }
};

// A JsDict whose readers give T's empty value for an absent key, and add nothing.
// NOTE: its readers hide those of JsDict rather than override them: code holding it as a JsDict reads strictly.
template <class T>
class JsDictP : public JsDict<T> {
public:
    using JsDict<T>::JsDict;
    using JsDict<T>::Item;  // the setters

    T Item(std::string_view key) const {
        auto found = this->find(key);
        return found == this->end() ? T{} : found->second;
    }
    T Item(int key) const { return Item(std::to_string(key)); }
    template <engine::DescribedEnum E>
    T Item(E key) const {
        return Item(engine::EnumName(key));
    }
};
