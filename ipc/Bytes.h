#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace telk_sdk::internal::secure_ipc {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ToBytes(std::string_view text) {
    return {text.begin(), text.end()};
}

inline std::string ToText(const Bytes& bytes) {
    return {bytes.begin(), bytes.end()};
}

}  // namespace telk_sdk::internal::secure_ipc
