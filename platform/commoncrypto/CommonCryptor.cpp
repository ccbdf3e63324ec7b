/*
 * Carries out the one-shot CCCrypt with libcrypto's EVP functions, for AES-256 in CBC mode with
 * PKCS#7 padding and nothing else. The result is built in a scratch buffer and copied to the
 * caller only when every step succeeded and it fits, so a failed call leaves output untouched and
 * a written size of 0.
 */
#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <vector>

#include <CommonCrypto/CommonCryptor.h>

#include <openssl/err.h>
#include <openssl/evp.h>

namespace {

constexpr CCCryptorStatus kFailure = -1;
constexpr std::array<unsigned char, kCCBlockSizeAES128> kZeroIv{};

const unsigned char* AsBytes(const void* data) {
    return static_cast<const unsigned char*>(data);
}

}  // namespace

CCCryptorStatus CCCrypt(CCOperation operation, CCAlgorithm algorithm, CCOptions options, const void* key,
                        std::size_t keySize, const void* iv, const void* input, std::size_t inputSize, void* output,
                        std::size_t outputSize, std::size_t* written) {
    *written = 0;
    // The bound on inputSize keeps the cast to int below and the sum of body and tail in range,
    // since padding adds at most one block.
    if (operation > kCCDecrypt || algorithm != kCCAlgorithmAES || options != kCCOptionPKCS7Padding ||
        keySize != kCCKeySizeAES256 || inputSize > INT_MAX - kCCBlockSizeAES128) {
        return kFailure;
    }

    // libcrypto wants a block to spare, which the caller's buffer need not have.
    std::vector<unsigned char> result(inputSize + kCCBlockSizeAES128);
    int body = 0;
    int tail = 0;
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);
    // The thread's error queue is also the host's, and a failure here must not show up in it.
    ERR_set_mark();
    // A step runs only if the one before it succeeded. When decrypting, the last one checks the
    // padding, which is where a wrong key usually shows.
    const bool done =
        context &&
        EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, AsBytes(key), iv ? AsBytes(iv) : kZeroIv.data(),
                          operation == kCCEncrypt) == 1 &&
        EVP_CipherUpdate(context.get(), result.data(), &body, AsBytes(input), static_cast<int>(inputSize)) == 1 &&
        EVP_CipherFinal_ex(context.get(), result.data() + body, &tail) == 1;
    ERR_pop_to_mark();

    const auto size = static_cast<std::size_t>(body) + tail;
    // Encrypting 16 bytes yields 32, because a full block of padding is added, so an outputSize of
    // 16 is refused here.
    if (!done || size > outputSize) {
        return kFailure;
    }
    std::copy_n(result.data(), size, static_cast<unsigned char*>(output));
    *written = size;
    return kCCSuccess;
}
