#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "jov/base/exception.h"

namespace vorn::jov {
namespace ulv {

// A reply that cannot be used. It never leaves the protocol, which answers with its code.
class ulv_request_exception : public jov_exception {
public:
    using jov_exception::jov_exception;
};

}  // namespace ulv

// The two streams walk over a caller's buffer, with numbers in little-endian order. A step past the end moves nothing
// and throws ulv_request_exception with CommandInvalidPacket.

class BinaryOStream {
public:
    BinaryOStream(std::uint8_t* buffer, std::size_t size) : current_(buffer), end_(buffer + size) {}

    void write(const std::uint8_t* bytes, std::size_t count) {
        if (count > static_cast<std::size_t>(end_ - current_)) {
            throw ulv::ulv_request_exception(result_e::CommandInvalidPacket,
                                             "Attempting to write past the end of output stream");
        }
        current_ = std::copy_n(bytes, count, current_);
    }

    // Unsigned numbers and enumerations, each as wide as its type.
    template <typename... Numbers>
    void put(Numbers... numbers) {
        (put_number(static_cast<std::uint64_t>(numbers), sizeof(Numbers)), ...);
    }

private:
    void put_number(std::uint64_t number, std::size_t width) {
        std::uint8_t bytes[sizeof(number)];
        for (std::uint8_t& byte : bytes) {
            byte = static_cast<std::uint8_t>(number);
            number >>= 8;
        }
        write(bytes, width);
    }

    std::uint8_t* current_;
    std::uint8_t* const end_;
};

class BinaryIStream {
public:
    BinaryIStream(const std::uint8_t* buffer, std::size_t size) : current_(buffer), end_(buffer + size) {}

    void read(std::uint8_t* bytes, std::size_t count) {
        if (count > static_cast<std::size_t>(end_ - current_)) {
            throw ulv::ulv_request_exception(result_e::CommandInvalidPacket,
                                             "Attempting to read past the end of input stream");
        }
        std::copy_n(current_, count, bytes);
        current_ += count;
    }

    // Unsigned numbers, each as wide as its type.
    template <typename... Numbers>
    void get(Numbers&... numbers) {
        ((numbers = static_cast<Numbers>(get_number(sizeof(Numbers)))), ...);
    }

private:
    std::uint64_t get_number(std::size_t width) {
        std::uint8_t bytes[sizeof(std::uint64_t)];
        read(bytes, width);
        std::uint64_t number = 0;
        while (width > 0) {
            number = number << 8 | bytes[--width];
        }
        return number;
    }

    const std::uint8_t* current_;
    const std::uint8_t* const end_;
};

}  // namespace vorn::jov
