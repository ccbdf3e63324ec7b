#pragma once

#include <type_traits>

#include <fmt/format.h>

namespace vorn::jov {

// The base of the fmt::formatter of an enumeration that has no texts: it prints the number, under any specification
// that an integer takes.
template <typename Enum>
struct NumberFormatter : fmt::formatter<std::underlying_type_t<Enum>> {
    auto format(Enum value, fmt::format_context& context) const {
        using number_t = std::underlying_type_t<Enum>;
        return fmt::formatter<number_t>::format(static_cast<number_t>(value), context);
    }
};

}  // namespace vorn::jov
