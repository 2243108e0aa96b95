#include "engine/reflect/JsonDuplicateKeys.h"

#include <boost/json/basic_parser_impl.hpp>

#include <cstddef>
#include <cstdint>
#include <set>
#include <utility>

namespace engine {
namespace {

// The events of Boost.JSON's push parser, keeping only what the keys need: the open containers, the keys of each
// open object, and the place of each value so that an object can be named.
class KeyScan {
public:
    static constexpr std::size_t max_object_size = static_cast<std::size_t>(-1);
    static constexpr std::size_t max_array_size = static_cast<std::size_t>(-1);
    static constexpr std::size_t max_key_size = static_cast<std::size_t>(-1);
    static constexpr std::size_t max_string_size = static_cast<std::size_t>(-1);

    using error_code = boost::system::error_code;
    using string_view = boost::json::string_view;

    bool on_document_begin(error_code&) { return true; }
    bool on_document_end(error_code&) { return true; }
    bool on_object_begin(error_code&) { return Open(true); }
    bool on_object_end(std::size_t, error_code&) { return Close(); }
    bool on_array_begin(error_code&) { return Open(false); }
    bool on_array_end(std::size_t, error_code&) { return Close(); }
    bool on_key_part(string_view part, std::size_t, error_code&) {
        key_.append(part.data(), part.size());
        return true;
    }
    bool on_key(string_view part, std::size_t, error_code&) {
        key_.append(part.data(), part.size());
        Container& object = open_.back();
        if (!object.keys.insert(key_).second && object.reported.insert(key_).second)
            found_.push_back({object.path, key_});
        object.key = std::move(key_);
        key_.clear();
        return true;
    }
    bool on_string_part(string_view, std::size_t, error_code&) { return true; }
    bool on_string(string_view, std::size_t, error_code&) { return Value(); }
    bool on_number_part(string_view, error_code&) { return true; }
    bool on_int64(std::int64_t, string_view, error_code&) { return Value(); }
    bool on_uint64(std::uint64_t, string_view, error_code&) { return Value(); }
    bool on_double(double, string_view, error_code&) { return Value(); }
    bool on_bool(bool, error_code&) { return Value(); }
    bool on_null(error_code&) { return Value(); }
    bool on_comment_part(string_view, error_code&) { return true; }
    bool on_comment(string_view, error_code&) { return true; }

    std::vector<JsonDuplicateKey> Found() && { return std::move(found_); }

private:
    struct Container {
        bool isObject = false;
        std::string path;
        std::set<std::string, std::less<>> keys;      // objects: every key so far
        std::set<std::string, std::less<>> reported;  // objects: the keys found twice already
        std::string key;                              // objects: the key of the value being read
        std::size_t count = 0;                        // arrays: the values so far
    };

    // The path of the value that starts now.
    std::string NextPath() const {
        if (open_.empty()) return {};
        const Container& parent = open_.back();
        if (parent.isObject) return parent.path.empty() ? parent.key : parent.path + "." + parent.key;
        return parent.path + "[" + std::to_string(parent.count) + "]";
    }
    bool Open(bool isObject) {
        Container next;
        next.isObject = isObject;
        next.path = NextPath();
        open_.push_back(std::move(next));
        return true;
    }
    bool Close() {
        open_.pop_back();
        return Value();
    }
    // A value ended: the next one of an array has the next index.
    bool Value() {
        if (!open_.empty() && !open_.back().isObject) ++open_.back().count;
        return true;
    }

    std::vector<Container> open_;
    std::string key_;  // the parts of a key split over several writes
    std::vector<JsonDuplicateKey> found_;
};

}  // namespace

std::vector<JsonDuplicateKey> JsonDuplicateKeys(std::string_view text) {
    boost::json::parse_options options;
    options.max_depth = 512;  // as JsonParse
    boost::json::basic_parser<KeyScan> parser(options);
    boost::system::error_code error;
    parser.write_some(false, text.data(), text.size(), error);
    return std::move(parser.handler()).Found();
}

}  // namespace engine
