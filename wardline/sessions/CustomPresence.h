#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wardline {

// A presence that brings its own look: "name,colour,pattern".
struct CustomPresence {
    std::string name;
    std::string colour;
    std::string pattern;
};

// The first three comma-separated fields of a custom presence; nothing for a plain one. A text is custom when it holds,
// anywhere, a comma, a word, a comma and the start of another word. Takes linear time.
std::optional<CustomPresence> ParseCustomPresence(std::string_view text);

}  // namespace wardline
