#pragma once

#include <optional>
#include <string>

namespace telk::simulator::companion {

// The cipher that a companion application of some protocol version uses with one client.
class Cipher {
public:
    Cipher(int version, const std::string& clientId);

    std::string Encrypt(const std::string& plainText) const { return Run(true, plainText).value_or(""); }
    std::optional<std::string> Decrypt(const std::string& cipherText) const { return Run(false, cipherText); }

private:
    std::optional<std::string> Run(bool encrypt, const std::string& input) const;

    unsigned char m_key[32] = {};
};

}  // namespace telk::simulator::companion
