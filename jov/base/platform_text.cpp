#include <algorithm>
#include <cstdio>
#include <utility>

#include "jov/base/platform.h"

namespace vorn::jov {
namespace {

bool has_hex_letter(const std::string& text) {
    return text.find_first_of("ABCDEFabcdef") != std::string::npos;
}

char to_lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

template <typename T>
std::size_t Platform::string_to_version(const std::string& text, std::vector<T>& parts, bool hex) {
    constexpr std::size_t kUsualParts = 5;
    parts.clear();
    parts.reserve(kUsualParts);
    for (auto begin = text.find_first_not_of('.'); begin != std::string::npos;) {
        const auto end = text.find('.', begin);
        parts.push_back(static_cast<T>(std::stoi(text.substr(begin, end - begin), nullptr, hex ? 16 : 10)));
        begin = text.find_first_not_of('.', end);
    }
    return parts.size();
}

template std::size_t Platform::string_to_version(const std::string&, std::vector<unsigned short>&, bool);

int Platform::compare_versions(const std::string& a, const std::string& b) {
    const bool hex = has_hex_letter(a) || has_hex_letter(b);
    std::vector<unsigned short> left;
    std::vector<unsigned short> right;
    string_to_version(a, left, hex);
    string_to_version(b, right, hex);

    const auto count = std::max(left.size(), right.size());
    left.resize(count);
    right.resize(count);
    const auto [in_left, in_right] = std::mismatch(left.begin(), left.end(), right.begin());
    return in_left == left.end() ? 0 : *in_left - *in_right;
}

void Platform::vformat(std::string& out, const char* format, va_list args) {
    // Measuring uses up the arguments that it is given.
    va_list measured;
    va_copy(measured, args);
    const int length = std::vsnprintf(nullptr, 0, format, measured);
    va_end(measured);

    std::string text(std::max(length, 0), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    out = std::move(text);
}

std::string Platform::u16_array_to_stringt(const std::uint16_t* units, std::size_t count) {
    std::string text;
    text.reserve(count);
    for (std::size_t i = 0; i < count && units[i] != 0; ++i) {
        text.push_back(static_cast<char>(units[i]));
    }
    return text;
}

bool Platform::isalnum(char c) {
    const char lower = to_lower(c);
    return (lower >= 'a' && lower <= 'z') || (c >= '0' && c <= '9');
}

bool Platform::isalnum(unsigned char c) {
    return isalnum(static_cast<char>(c));
}

bool Platform::is_printable(std::string_view text) {
    return std::all_of(text.begin(), text.end(), is_printable_char<char>);
}

bool Platform::is_case_insensitive_equal(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return to_lower(x) == to_lower(y); });
}

}  // namespace vorn::jov
