#pragma once

// The definitions behind EnumStringMap, for the file that makes the table of an enumeration. An enumeration that is
// declared inside a class of a higher floor gets its table there, next to the class.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <typeinfo>

#include <fmt/format.h>

#include "jov/base/exception.h"
#include "jov/base/format_logger.h"
#include "jov/base/result.h"
#include "jov/tables/enum_string_map.h"
#include "util/NoDestructor.h"

namespace vorn::jov {

struct enum_row_t {
    std::int32_t value;
    std::string_view text;
};

// The rows of an enumeration, as they are listed. Specialised by JOV_TEXT_TABLE.
template <typename E>
struct enum_listing_t;

namespace enum_text_detail {

template <typename E>
std::map<E, std::string> build_map() {
    std::map<E, std::string> map;
    for (const enum_row_t& row : enum_listing_t<E>::kRows) {
        // Does nothing for a value that has its text already.
        map.emplace(static_cast<E>(row.value), row.text);
    }
    return map;
}

// Built on first use, so a host pays only for the tables that are read, and statics may log in any order.
template <typename E>
const std::map<E, std::string>& texts() {
    static const telk::NoDestructor<std::map<E, std::string>> m_map(build_map<E>());
    return *m_map;
}

}  // namespace enum_text_detail

template <typename E>
E EnumStringMap<E>::to_enum(const std::string& text) {
    E value{};
    if (!try_to_enum(text, value)) {
        throw jov_exception(result_e::InvalidParameter, fmt::format("No enumeration value for string {} in {}", text,
                                                                    format_utf8(typeid(E).name())));
    }
    return value;
}

template <typename E>
bool EnumStringMap<E>::try_to_enum(const std::string& text, E& value) {
    for (const auto& [known_value, known_text] : enum_text_detail::texts<E>()) {
        if (known_text == text) {
            value = known_value;
            return true;
        }
    }
    return false;
}

template <typename E>
const std::string& EnumStringMap<E>::to_string(E value) {
    const auto entry = enum_text_detail::texts<E>().find(value);
    if (entry == enum_text_detail::texts<E>().end()) {
        throw jov_exception(result_e::InvalidParameter,
                            fmt::format("Unknown enumeration value {} in {}", static_cast<std::int32_t>(value),
                                        format_utf8(typeid(E).name())));
    }
    return entry->second;
}

template <typename E>
std::string EnumStringMap<E>::to_string_with_fallback(E value) {
    const auto entry = enum_text_detail::texts<E>().find(value);
    if (entry == enum_text_detail::texts<E>().end()) {
        return fmt::format("(unknown value {}/{:#x})", static_cast<std::int32_t>(value),
                           static_cast<std::uint32_t>(value));
    }
    return entry->second;
}

#define JOV_TEXT_ROW(name, value) enum_row_t{(value), #name},
#define JOV_TEXT_TABLE(Enum, ROWS)                                  \
    template <>                                                     \
    struct enum_listing_t<Enum> {                                   \
        static constexpr enum_row_t kRows[] = {ROWS(JOV_TEXT_ROW)}; \
    };                                                              \
    template class EnumStringMap<Enum>

}  // namespace vorn::jov
