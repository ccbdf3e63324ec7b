#pragma once

#include <string>

namespace vorn::jov {

// Converts between the values of an enumeration and their texts, for the enumerations listed at the end of
// enum_string_map.cpp. Texts are compared exactly. The tables never change, so any thread may call it.
template <typename E>
class EnumStringMap {
public:
    EnumStringMap() = delete;

    // Throws jov_exception with InvalidParameter when no value has this text.
    static E to_enum(const std::string& text);

    // Returns false, and leaves the value alone, when no value has this text.
    static bool try_to_enum(const std::string& text, E& value);

    // The text lives as long as the library. Throws jov_exception with InvalidParameter when the value has none.
    static const std::string& to_string(E value);

    // A value without a text reads as in "(unknown value 1014/0x3f6)".
    static std::string to_string_with_fallback(E value);
};

}  // namespace vorn::jov
