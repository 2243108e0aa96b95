#pragma once

#include "engine/base/Failure.h"
#include "engine/reflect/Json.h"

#include <boost/describe/class.hpp>
#include <boost/json.hpp>

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Any value, and dictionaries by any key, to JSON text and back through the engine's JSON walker (Json.h).
// - A value travels as the one member "Datas" of an object: 5 is {"Datas":5}.
// - A dictionary travels as {"Datas":[{"key":k,"value":v},...]}: one record per entry, in the dictionary's order
//   (std::map: key order). Integer keys are JSON numbers, text keys JSON strings.
// - Text is written compact, without blanks or line breaks; a fractional number in its shortest form (2.5).
// - Reading follows the walker's rules: a missing member keeps its default and a value of the wrong kind keeps
//   it with a warning. So an object without "Datas" reads as the default value, or as an empty dictionary.
//   Malformed text throws engine::ParseFailure (with its line and column); text that is JSON but not an object
//   throws engine::InvalidArgument. Nothing is returned then.
// - No state; main thread like the rest of the walker.
class JSON {
public:
    // --- wire records ---
    template <class T>
    struct Packer {
        T Datas{};
        BOOST_DESCRIBE_CLASS(Packer, (), (Datas), (), ())
    };
    // One dictionary entry; every dictionary is written and read through this one.
    template <class Tk, class Tv>
    struct DictConver {
        Tk key{};
        Tv value{};
        BOOST_DESCRIBE_CLASS(DictConver, (), (key, value), (), ())
    };
    // The same entry for text and integer keys; DictConver serves both, these are the names other code may use.
    template <class T>
    struct DictConverS {
        std::string key;
        T value{};
        BOOST_DESCRIBE_CLASS(DictConverS, (), (key, value), (), ())
    };
    template <class T>
    struct DictConverI {
        int key = 0;
        T value{};
        BOOST_DESCRIBE_CLASS(DictConverI, (), (key, value), (), ())
    };

    // --- values ---
    template <class T>
    static std::string Stringify(const T& obj) {
        return Stringify(Packer<T>{obj});
    }
    template <class T>
    static std::string Stringify(const Packer<T>& packer) {
        return Write(engine::JsonWrite(packer));
    }
    template <class T>
    static T Parse(std::string_view json) {
        Packer<T> packer;
        engine::JsonRead(ParseObject(json), packer);
        return std::move(packer.Datas);
    }

    // --- dictionaries ---
    template <class T>
    static std::string Stringify(const std::map<int, T>& dict) {
        return StringifyDict(dict);
    }
    template <class T>
    static std::string Stringify(const std::map<std::string, T>& dict) {
        return StringifyDict(dict);
    }
    // A new dictionary; of records with the same key the last one wins.
    template <class Tk, class Tv>
    static std::map<Tk, Tv> Parse(std::string_view json) {
        Packer<std::vector<DictConver<Tk, Tv>>> packer;
        engine::JsonRead(ParseObject(json), packer);
        std::map<Tk, Tv> dict;
        for (auto& entry : packer.Datas) dict.insert_or_assign(std::move(entry.key), std::move(entry.value));
        return dict;
    }

private:
    template <class Tk, class Tv>
    static std::string StringifyDict(const std::map<Tk, Tv>& dict) {
        std::vector<DictConver<Tk, Tv>> entries;
        entries.reserve(dict.size());
        for (const auto& [key, value] : dict) entries.push_back({key, value});
        return Stringify(entries);
    }
    // The parsed text, which must be an object.
    static boost::json::value ParseObject(std::string_view json);
    // Compact text, numbers in their shortest form (2.5 rather than the serializer's 2.5E0).
    static std::string Write(const boost::json::value& value);
};
