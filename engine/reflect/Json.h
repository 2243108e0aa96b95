#pragma once

#include "engine/base/Failure.h"
#include "engine/core/RefBase.h"
#include "engine/reflect/Described.h"
#include "engine/reflect/Enum.h"
#include "engine/reflect/Traits.h"
#include "engine/reflect/TypeName.h"

#include <boost/json.hpp>

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// The JSON walker: reads and writes values through Boost.JSON by their shape and their described fields.
//
// Sections:
//   JsonOptions, JsonContext   options, the path being walked, the hooks for handle fields
//   JsonTraits                 the customisation point for other types
//   JsonRead, JsonWrite        the walker's entry points
//   JsonParse, ParseFailure    text to a JSON value
//   implementation
//
// Supported: bool, every integer type, float and double, std::string, described enums, std::vector, std::array,
// std::map / std::unordered_map with std::string keys, std::optional, std::shared_ptr / std::unique_ptr, described
// structs and classes (their field list, see Described.h), handle fields (anything derived from RefBase) through
// the context, and any type with a JsonTraits specialisation. Anything else does not compile (Box included: it has
// no JSON form).
//
// Reading rules: a missing key keeps its default, an unknown key is ignored, a value of the wrong kind keeps the
// default and logs one warning naming the field's path:
//     json: [items[2].cost] expected a number, keeping the default
// A number is taken by an integer only when it is whole and within the type's range; float and double take any
// number. A list or table is replaced by the JSON's one (its elements start from their type's defaults); a
// std::array keeps the defaults of elements the JSON does not give. A non-null pointer is filled in place.
// Writing: every field in field-list order; tables in key order; enums by member name, or as integers when the
// context's options say so; null for empty optionals and pointers; a NaN or infinite float is written as null with
// a warning, since JSON cannot hold it.

namespace engine {

class Box;

// ==== JsonOptions, JsonContext ====

struct JsonOptions {
    bool enumsAsIntegers = false;  // write enums as integers (the configuration tables store them so)
    // Quote the value found in a warning about it. Off for files that hold secrets (the platform settings): the
    // warnings then name the field and the expected form only.
    bool quoteValues = true;
};

// The state of one JSON walk. The template loader derives from it to resolve handle fields against an object tree.
class JsonContext {
public:
    JsonContext() = default;
    explicit JsonContext(JsonOptions options) : options_(options) {}
    virtual ~JsonContext() = default;
    JsonContext(const JsonContext&) = delete;
    JsonContext& operator=(const JsonContext&) = delete;

    const JsonOptions& Options() const { return options_; }

    // --- handle fields ---
    // Reads a handle field from its JSON value; fieldPath is where it stands, for messages. The default leaves the
    // handle empty.
    virtual void ReadRef(const boost::json::value& value, RefBase& ref, std::string_view fieldPath);
    // The JSON value of a handle field. The default writes null.
    virtual boost::json::value WriteRef(const RefBase& ref);

    // --- path ---
    // The pushed texts are kept by reference: each must outlive its Pop (field names are static, keys belong to
    // the JSON or the table being walked).
    void PushField(std::string_view name) { path_.push_back({name, 0, false}); }
    void PushIndex(std::size_t index) { path_.push_back({{}, index, true}); }
    void Pop() { path_.pop_back(); }
    // Where the walk stands, as "items[2].cost"; empty at the top.
    std::string Path() const;

    // --- reporting ---
    // Logs "json: [path] <problem>, keeping the default".
    void KeepDefault(std::string_view problem) const;
    // Logs "json: [path] <problem>".
    void Warn(std::string_view problem) const;

private:
    struct Segment {
        std::string_view name;
        std::size_t index;
        bool isIndex;
    };
    JsonOptions options_;
    std::vector<Segment> path_;
};

// ==== JsonTraits ====

// Specialise for a type the walker does not know by shape (Enable allows constrained partial specialisations):
//     template <> struct engine::JsonTraits<Colour> {
//         // Fills value from json; false (after ctx.KeepDefault(...)) when json was not taken.
//         static bool Read(const boost::json::value& json, Colour& value, JsonContext& ctx);
//         static boost::json::value Write(const Colour& value, JsonContext& ctx);
//     };
// A specialisation wins over every built-in rule.
template <class T, class Enable = void>
struct JsonTraits {};

// ==== JsonRead, JsonWrite ====

// Fills value from json by the reading rules above; never throws for bad content.
template <class T>
void JsonRead(const boost::json::value& json, T& value, JsonContext& ctx);
template <class T>
void JsonRead(const boost::json::value& json, T& value);

template <class T>
boost::json::value JsonWrite(const T& value, JsonContext& ctx);
template <class T>
boost::json::value JsonWrite(const T& value);

// ==== JsonParse, ParseFailure ====

// Malformed JSON text; the position is 1-based, columns count characters (UTF-8 code points).
class ParseFailure : public Failure {
public:
    ParseFailure(const std::string& message, std::size_t line, std::size_t column)
        : Failure(message), line_(line), column_(column) {}
    std::size_t Line() const { return line_; }
    std::size_t Column() const { return column_; }

private:
    std::size_t line_;
    std::size_t column_;
};

// Parses one JSON value (standard JSON, blanks around it allowed); throws ParseFailure with the position of the
// first error, as "json: line 3, column 7: syntax error".
boost::json::value JsonParse(std::string_view text);

// ==== implementation ====

namespace json_detail {

template <class T>
concept HasTraits = requires(const boost::json::value& json, T& value, const T& constValue, JsonContext& ctx) {
    { JsonTraits<T>::Read(json, value, ctx) } -> std::same_as<bool>;
    { JsonTraits<T>::Write(constValue, ctx) } -> std::convertible_to<boost::json::value>;
};

template <class T>
inline constexpr bool kAlwaysFalse = false;

// Whole numbers of json within [low, high]; nullopt when json is not a number, not whole, or out of range.
std::optional<long long> WholeNumber(const boost::json::value& json, long long low, long long high);
std::optional<unsigned long long> WholeUnsigned(const boost::json::value& json, unsigned long long high);
// The double nearest to the shortest decimal text of value, so 0.1f is written as 0.1.
double FloatForJson(float value);
// A short text of json for messages (numbers as "2.5" rather than the serializer's "2.5E0").
std::string ValueText(const boost::json::value& json);
// What a message calls the value found: its text (a string in quotes), or "the value" when the context's options
// say not to quote values.
std::string Quoted(const boost::json::value& json, const JsonContext& ctx);

template <class T>
bool Read(const boost::json::value& json, T& value, JsonContext& ctx);
template <class T>
boost::json::value Write(const T& value, JsonContext& ctx);

template <class I>
bool ReadInteger(const boost::json::value& json, I& value, JsonContext& ctx) {
    if (!json.is_number()) {
        ctx.KeepDefault("expected a number");
        return false;
    }
    if constexpr (std::is_signed_v<I>) {
        if (auto n = WholeNumber(json, std::numeric_limits<I>::min(), std::numeric_limits<I>::max())) {
            value = static_cast<I>(*n);
            return true;
        }
    } else {
        if (auto n = WholeUnsigned(json, std::numeric_limits<I>::max())) {
            value = static_cast<I>(*n);
            return true;
        }
    }
    ctx.KeepDefault(Quoted(json, ctx) + " is not a whole number in the range of " + ReadableTypeName<I>());
    return false;
}

template <class F>
bool ReadFloat(const boost::json::value& json, F& value, JsonContext& ctx) {
    if (!json.is_number()) {
        ctx.KeepDefault("expected a number");
        return false;
    }
    double d = json.to_number<double>();
    if constexpr (std::is_same_v<F, float>) {
        // Converting a double beyond float's range is undefined; refuse it instead.
        if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
            ctx.KeepDefault(Quoted(json, ctx) + " is outside the range of float");
            return false;
        }
    }
    value = static_cast<F>(d);
    return true;
}

template <class E>
bool ReadEnum(const boost::json::value& json, E& value, JsonContext& ctx) {
    if (const boost::json::string* text = json.if_string()) {
        if (std::optional<E> e = EnumParse<E>(std::string_view(*text))) {
            value = *e;
            return true;
        }
        ctx.KeepDefault(Quoted(json, ctx) + " is not a member of " + ReadableTypeName<E>());
        return false;
    }
    if (json.is_number()) {
        std::underlying_type_t<E> n{};
        if (!ReadInteger(json, n, ctx)) return false;
        value = static_cast<E>(n);
        return true;
    }
    ctx.KeepDefault("expected a member name or an integer");
    return false;
}

template <class T>
bool ReadRecord(const boost::json::value& json, T& value, JsonContext& ctx) {
    const boost::json::object* object = json.if_object();
    if (!object) {
        ctx.KeepDefault("expected an object");
        return false;
    }
    ForEachDescribedField<T>([&](auto field) {
        using D = typename decltype(field)::Desc;
        if (const boost::json::value* member = object->if_contains(D::name)) {
            ctx.PushField(D::name);
            Read(*member, value.*D::pointer, ctx);
            ctx.Pop();
        }
    });
    return true;
}

template <class T>
boost::json::object WriteRecord(const T& value, JsonContext& ctx) {
    boost::json::object object;
    ForEachDescribedField<T>([&](auto field) {
        using D = typename decltype(field)::Desc;
        ctx.PushField(D::name);
        object.emplace(D::name, Write(value.*D::pointer, ctx));
        ctx.Pop();
    });
    return object;
}

template <class T>
bool Read(const boost::json::value& json, T& value, JsonContext& ctx) {
    static_assert(!std::is_same_v<T, Box>, "json: a Box has no JSON form");
    if constexpr (HasTraits<T>) {
        return JsonTraits<T>::Read(json, value, ctx);
    } else if constexpr (std::is_base_of_v<RefBase, T>) {
        ctx.ReadRef(json, value, ctx.Path());
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (const bool* b = json.if_bool()) {
            value = *b;
            return true;
        }
        ctx.KeepDefault("expected true or false");
        return false;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(json, value, ctx);
    } else if constexpr (std::is_floating_point_v<T>) {
        return ReadFloat(json, value, ctx);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (const boost::json::string* text = json.if_string()) {
            value.assign(text->data(), text->size());
            return true;
        }
        ctx.KeepDefault("expected a text");
        return false;
    } else if constexpr (DescribedEnum<T>) {
        return ReadEnum(json, value, ctx);
    } else if constexpr (reflect_detail::IsVector<T>::value) {
        using U = typename T::value_type;
        const boost::json::array* array = json.if_array();
        if (!array) {
            ctx.KeepDefault("expected an array");
            return false;
        }
        T result;
        result.reserve(array->size());
        for (std::size_t i = 0; i < array->size(); ++i) {
            U element{};
            ctx.PushIndex(i);
            Read((*array)[i], element, ctx);
            ctx.Pop();
            result.push_back(std::move(element));
        }
        value = std::move(result);
        return true;
    } else if constexpr (reflect_detail::IsStdArray<T>::value) {
        const boost::json::array* array = json.if_array();
        if (!array) {
            ctx.KeepDefault("expected an array");
            return false;
        }
        std::size_t count = std::min(array->size(), value.size());
        for (std::size_t i = 0; i < count; ++i) {
            ctx.PushIndex(i);
            Read((*array)[i], value[i], ctx);
            ctx.Pop();
        }
        if (array->size() < value.size())
            ctx.Warn("has " + std::to_string(array->size()) + " of " + std::to_string(value.size()) +
                     " elements, the others keep their defaults");
        else if (array->size() > value.size())
            ctx.Warn("has " + std::to_string(array->size()) + " elements, ignoring those past " +
                     std::to_string(value.size()));
        return true;
    } else if constexpr (reflect_detail::IsMap<T>::value) {
        static_assert(std::is_same_v<typename T::key_type, std::string>, "json: tables need std::string keys");
        using U = typename T::mapped_type;
        const boost::json::object* object = json.if_object();
        if (!object) {
            ctx.KeepDefault("expected an object");
            return false;
        }
        T result;
        for (const auto& member : *object) {
            U element{};
            ctx.PushField(member.key());
            Read(member.value(), element, ctx);
            ctx.Pop();
            result.insert_or_assign(std::string(member.key()), std::move(element));
        }
        value = std::move(result);
        return true;
    } else if constexpr (reflect_detail::IsOptional<T>::value) {
        using U = typename T::value_type;
        if (json.is_null()) {
            value.reset();
            return true;
        }
        U element = value ? *value : U{};
        if (!Read(json, element, ctx)) return false;
        value = std::move(element);
        return true;
    } else if constexpr (reflect_detail::IsSharedPtr<T>::value || reflect_detail::IsUniquePtr<T>::value) {
        using U = typename T::element_type;
        if (json.is_null()) {
            value.reset();
            return true;
        }
        if (value) return Read(json, *value, ctx);
        if constexpr (std::is_default_constructible_v<U> && !std::is_abstract_v<U>) {
            T made(new U());
            if (!Read(json, *made, ctx)) return false;
            value = std::move(made);
            return true;
        } else {
            ctx.KeepDefault("cannot make a new " + ReadableTypeName<U>());
            return false;
        }
    } else if constexpr (DescribedClass<T>) {
        return ReadRecord(json, value, ctx);
    } else {
        static_assert(kAlwaysFalse<T>,
                      "json: no JSON form for this type; describe it with BOOST_DESCRIBE_STRUCT / BOOST_DESCRIBE_CLASS "
                      "(BOOST_DESCRIBE_ENUM for enums) or specialise engine::JsonTraits");
        return false;
    }
}

template <class T>
boost::json::value Write(const T& value, JsonContext& ctx) {
    static_assert(!std::is_same_v<T, Box>, "json: a Box has no JSON form");
    if constexpr (HasTraits<T>) {
        return JsonTraits<T>::Write(value, ctx);
    } else if constexpr (std::is_base_of_v<RefBase, T>) {
        return ctx.WriteRef(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        return boost::json::value(value);
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>)
            return boost::json::value(static_cast<std::int64_t>(value));
        else
            return boost::json::value(static_cast<std::uint64_t>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) {
            ctx.Warn(std::string(std::isnan(value) ? "NaN" : "an infinite number") + " has no JSON form, writing null");
            return nullptr;
        }
        if constexpr (std::is_same_v<T, float>)
            return boost::json::value(FloatForJson(value));
        else
            return boost::json::value(static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return boost::json::value(std::string_view(value));
    } else if constexpr (DescribedEnum<T>) {
        if (ctx.Options().enumsAsIntegers) return Write(static_cast<std::underlying_type_t<T>>(value), ctx);
        return boost::json::value(EnumName(value));
    } else if constexpr (reflect_detail::IsVector<T>::value || reflect_detail::IsStdArray<T>::value) {
        using U = typename T::value_type;
        boost::json::array array;
        array.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            ctx.PushIndex(i);
            const U& element = value[i];  // also binds std::vector<bool>'s element proxies
            array.push_back(Write(element, ctx));
            ctx.Pop();
        }
        return array;
    } else if constexpr (reflect_detail::IsMap<T>::value) {
        static_assert(std::is_same_v<typename T::key_type, std::string>, "json: tables need std::string keys");
        std::vector<const typename T::value_type*> entries;
        entries.reserve(value.size());
        for (const auto& entry : value) entries.push_back(&entry);
        std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
        boost::json::object object;
        for (const auto* entry : entries) {
            ctx.PushField(entry->first);
            object.emplace(entry->first, Write(entry->second, ctx));
            ctx.Pop();
        }
        return object;
    } else if constexpr (reflect_detail::IsOptional<T>::value || reflect_detail::IsSharedPtr<T>::value ||
                         reflect_detail::IsUniquePtr<T>::value) {
        if (!value) return nullptr;
        return Write(*value, ctx);
    } else if constexpr (DescribedClass<T>) {
        return WriteRecord(value, ctx);
    } else {
        static_assert(kAlwaysFalse<T>,
                      "json: no JSON form for this type; describe it with BOOST_DESCRIBE_STRUCT / BOOST_DESCRIBE_CLASS "
                      "(BOOST_DESCRIBE_ENUM for enums) or specialise engine::JsonTraits");
        return nullptr;
    }
}

}  // namespace json_detail

template <class T>
void JsonRead(const boost::json::value& json, T& value, JsonContext& ctx) {
    json_detail::Read(json, value, ctx);
}

template <class T>
void JsonRead(const boost::json::value& json, T& value) {
    JsonContext ctx;
    json_detail::Read(json, value, ctx);
}

template <class T>
boost::json::value JsonWrite(const T& value, JsonContext& ctx) {
    return json_detail::Write(value, ctx);
}

template <class T>
boost::json::value JsonWrite(const T& value) {
    JsonContext ctx;
    return json_detail::Write(value, ctx);
}

}  // namespace engine
