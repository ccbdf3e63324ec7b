#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cwctype>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace vorn::jov {

// What the device library needs of the system and of plain text handling. Any thread may call it. Single bytes are
// classed as ASCII, whatever locale the host has set.
class Platform {
public:
    Platform() = delete;

    // Splits a version at its points, skipping empty parts, and returns the number of parts. Each is read as std::stoi
    // reads it, with its exceptions, and cut to the width of T, which is unsigned short.
    template <typename T>
    static std::size_t string_to_version(const std::string& text, std::vector<T>& parts, bool hex);

    // The difference of the first parts that differ, a missing part counting as 0. Both versions are read as
    // hexadecimal when either holds a letter from A to F.
    static int compare_versions(const std::string& a, const std::string& b);

    // Formats as printf does. The text is empty when that fails.
    static void vformat(std::string& out, const char* format, va_list args);

    // The library's texts are UTF-8 on this system, so these copy.
    static std::string utf8_to_stringt(const std::string& utf8) { return utf8; }
    static void utf8_to_stringt(std::string_view utf8, std::string& out) { out = utf8; }
    static void stringt_to_utf8(const std::string& text, std::string& out) { out = text; }
    static std::string to_utf8(const std::string& text) { return text; }

    // The low byte of each unit, up to the first zero unit.
    static std::string u16_array_to_stringt(const std::uint16_t* units, std::size_t count);

    static bool isalnum(char c);
    static bool isalnum(unsigned char c);
    static bool is_printable(std::string_view text);
    static bool is_case_insensitive_equal(std::string_view a, std::string_view b);

    static std::optional<std::string> getenv(const std::string& name);

    // CRC-32/ISO-HDLC.
    static std::uint32_t calc_crc32(const void* data, std::size_t length);
    // CRC-16/XMODEM.
    static std::uint16_t calc_crc16(const void* data, std::size_t length);
    // Polynomial 0x07 from 0xFF, most significant bit first, without a final XOR.
    static std::uint8_t calc_crc8(const void* data, std::size_t length);

    // Whether the application's marker file is locked, by this process too, or cannot be opened. When it is free,
    // keep_lock claims it until the process ends.
    static bool is_running(const std::string& application, bool keep_lock);

    // True when none of our applications that use the devices is running; the message names those that are. A caller
    // that is one of them claims its own marker.
    static bool request_device_access(const std::string& name, std::string& message);
};

template <typename Char>
bool is_printable_char(Char c) {
    if constexpr (sizeof(Char) == 1) {
        return c >= 0x20 && c <= 0x7E;
    } else {
        return std::iswprint(static_cast<std::wint_t>(c)) != 0;
    }
}

// The calling thread's errno.
std::error_code get_last_error();

}  // namespace vorn::jov
