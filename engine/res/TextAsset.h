#pragma once

#include "engine/core/Object.h"

#include <boost/json/value.hpp>

#include <memory>
#include <string>

namespace engine {

// A text resource: the content of one .json, .txt or .bytes file under the assets root, as it was read.
// - Made and owned by Resources (which hands out Ref<TextAsset>); it goes when the loader's cache is dropped, and
//   its handles read none from then on. References to its text live only within the call that got them.
class TextAsset final : public Object {
public:
    TextAsset(std::string path, std::string text);
    ~TextAsset() override;

    // The resource path it was loaded by ("Config/config").
    const std::string& Path() const { return path_; }
    // The file's bytes, unchanged (UTF-8 for the game's text files).
    const std::string& Text() const { return text_; }

    // The text parsed as JSON, on first use; null when it is not valid JSON (one error in the log, with line and
    // column). Valid while the asset lives.
    const boost::json::value* Json() const;

private:
    std::string path_;
    std::string text_;
    mutable std::unique_ptr<boost::json::value> json_;  // parsed on demand
    mutable bool parsed_ = false;
};

}  // namespace engine
