#pragma once

#include <memory>

#include "ipc/Bytes.h"
#include "ipc/ISecureIPCLogger.h"

namespace telk_sdk::internal::secure_ipc {

// Both operations report a failure by an empty result.
class ICryptor {
public:
    virtual ~ICryptor() = default;

    virtual Bytes EncryptData(const Bytes& data) = 0;
    virtual Bytes DecryptData(const Bytes& data) = 0;
};

// The 32-byte key: the first channel key XOR the key material repeated, or XOR the second channel key when there is no
// material.
Bytes GenerateEncryptionKey(const Bytes& keyMaterial);

// AES-256 in CBC mode with PKCS#7 padding and a zero initialisation vector, as the companion application expects.
// Owned by the channel client. It never changes after construction, so any thread may call it.
class CCryptor final : public ICryptor {
public:
    CCryptor(const Bytes& keyMaterial, ISecureIPCLogger& logger);

    Bytes EncryptData(const Bytes& data) override;
    Bytes DecryptData(const Bytes& data) override;

private:
    struct Direction;

    Bytes Crypt(const Direction& direction, const Bytes& data) const;

    const Bytes m_key;
    ISecureIPCLogger& m_logger;
};

class CCryptorFactory {
public:
    static std::shared_ptr<ICryptor> CreateInstance(const Bytes& keyMaterial, ISecureIPCLogger& logger);
};

}  // namespace telk_sdk::internal::secure_ipc
