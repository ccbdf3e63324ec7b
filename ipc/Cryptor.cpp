#include "ipc/Cryptor.h"

#include <CommonCrypto/CommonCryptor.h>

#include "config/ChannelKeys.h"

namespace telk_sdk::internal::secure_ipc {

struct CCryptor::Direction {
    CCOperation operation;
    const char* emptyLine;
    const char* successLine;
    const char* failureLine;
};

Bytes GenerateEncryptionKey(const Bytes& keyMaterial) {
    using namespace telk::config;
    Bytes key(kFirstChannelKey.begin(), kFirstChannelKey.end());
    for (size_t i = 0; i < key.size(); ++i) {
        key[i] ^= keyMaterial.empty() ? kSecondChannelKey[i] : keyMaterial[i % keyMaterial.size()];
    }
    return key;
}

CCryptor::CCryptor(const Bytes& keyMaterial, ISecureIPCLogger& logger)
    : m_key(GenerateEncryptionKey(keyMaterial)), m_logger(logger) {}

Bytes CCryptor::EncryptData(const Bytes& data) {
    return Crypt(
        {kCCEncrypt, "Data is empty to encrypt", "Encryption Success, Bytes encrypted : ", "Encryption Failed"}, data);
}

Bytes CCryptor::DecryptData(const Bytes& data) {
    return Crypt(
        {kCCDecrypt, "Data is empty to decrypt", "Decryption success, Bytes decrypted : ", "Decryption Failure"}, data);
}

Bytes CCryptor::Crypt(const Direction& direction, const Bytes& data) const {
    if (data.empty()) {
        m_logger.WriteLog(LogLevel::Info, direction.emptyLine);
        return {};
    }
    if (m_key.size() < kCCKeySizeAES256) {
        m_logger.WriteLog(LogLevel::Info, "Invalid Key size");
        return {};
    }
    Bytes result(data.size() + kCCBlockSizeAES128);
    size_t written = 0;
    if (CCCrypt(direction.operation, kCCAlgorithmAES, kCCOptionPKCS7Padding, m_key.data(), kCCKeySizeAES256, nullptr,
                data.data(), data.size(), result.data(), result.size(), &written) != kCCSuccess) {
        m_logger.WriteLog(LogLevel::Info, direction.failureLine);
        return {};
    }
    m_logger.WriteLog(LogLevel::Info, direction.successLine + std::to_string(written));
    result.resize(written);
    return result;
}

std::shared_ptr<ICryptor> CCryptorFactory::CreateInstance(const Bytes& keyMaterial, ISecureIPCLogger& logger) {
    return std::make_shared<CCryptor>(keyMaterial, logger);
}

}  // namespace telk_sdk::internal::secure_ipc
