#pragma once

// The stand-in's cipher: AES in CBC mode, in one call.

#include <cstddef>
#include <cstdint>

using CCOperation = std::uint32_t;
using CCAlgorithm = std::uint32_t;
using CCOptions = std::uint32_t;
using CCCryptorStatus = std::int32_t;

inline constexpr CCOperation kCCEncrypt = 0;
inline constexpr CCOperation kCCDecrypt = 1;
inline constexpr CCAlgorithm kCCAlgorithmAES = 0;
inline constexpr CCOptions kCCOptionPKCS7Padding = 1;

inline constexpr std::size_t kCCKeySizeAES256 = 32;
inline constexpr std::size_t kCCBlockSizeAES128 = 16;

// Any other status is a failure.
inline constexpr CCCryptorStatus kCCSuccess = 0;

// Takes 32-byte keys and padded texts only. A null initialisation vector is 16 zero bytes. `written` receives the size
// of the result; a failure leaves the output as it was.
extern "C" [[gnu::visibility("default")]] CCCryptorStatus CCCrypt(CCOperation operation, CCAlgorithm algorithm,
                                                                  CCOptions options, const void* key,
                                                                  std::size_t keySize, const void* iv,
                                                                  const void* input, std::size_t inputSize,
                                                                  void* output, std::size_t outputSize,
                                                                  std::size_t* written);
