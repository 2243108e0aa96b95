#pragma once

#include <boost/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Orvane::testing {

// The raw lines of the analytics SDK's events file; none when it does not exist.
inline std::vector<std::string> EventLines(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Each event of the file as "event attribute=value" for each attribute, in the file's order; a line that is not
// an event object reads "<bad line>".
inline std::vector<std::string> Events(const std::filesystem::path& file) {
    std::vector<std::string> events;
    for (const std::string& line : EventLines(file)) {
        boost::system::error_code error;
        boost::json::value value = boost::json::parse(line, error);
        const boost::json::object* event = error ? nullptr : value.if_object();
        if (!event || !event->contains("event") || !event->contains("attributes")) {
            events.push_back("<bad line>");
            continue;
        }
        std::string text(event->at("event").as_string());
        for (const auto& attribute : event->at("attributes").as_object())
            text += " " + std::string(attribute.key()) + "=" + std::string(attribute.value().as_string());
        events.push_back(text);
    }
    return events;
}

}  // namespace Orvane::testing
