/*
 * Encrypts and decrypts channel messages with AES-256 in CBC mode, under a key that the
 * constructor derives from the protocol version and the client id. Both directions share Run,
 * which keeps no state between calls.
 */
#include "simulator/companion/Cipher.h"

#include <algorithm>
#include <functional>
#include <memory>

#include <openssl/evp.h>

#include "config/ChannelKeys.h"

namespace telk::simulator::companion {

Cipher::Cipher(int version, const std::string& clientId) {
    const auto mask = version == 1 ? std::string(config::kSecondChannelKey.begin(), config::kSecondChannelKey.end())
                                   : clientId + clientId;
    // Reads a mask byte for each byte of the first key, so the mask must not be shorter. A client
    // id of 16 characters, doubled, gives 32.
    std::transform(config::kFirstChannelKey.begin(), config::kFirstChannelKey.end(), mask.begin(), m_key,
                   std::bit_xor<unsigned char>());
}

std::optional<std::string> Cipher::Run(bool encrypt, const std::string& input) const {
    const unsigned char iv[16] = {};
    const std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes: 5 bytes become 16, and 16 become 32.
    std::string output(input.size() + sizeof(iv), '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    const auto* in = reinterpret_cast<const unsigned char*>(input.data());
    int size = 0;
    int lastBlock = 0;
    // When decrypting, the final step fails on bad padding or an incomplete block, which is how a
    // wrong key usually shows.
    if (!EVP_CipherInit(context.get(), EVP_aes_256_cbc(), m_key, iv, encrypt) ||
        !EVP_CipherUpdate(context.get(), out, &size, in, static_cast<int>(input.size())) ||
        !EVP_CipherFinal(context.get(), out + size, &lastBlock)) {
        return std::nullopt;
    }
    return output.substr(0, size + lastBlock);
}

}  // namespace telk::simulator::companion
