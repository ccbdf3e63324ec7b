#include "ipc/SecureIPCClient.h"

#include <utility>

#include <boost/uuid/random_generator.hpp>

#include "ipc/SharedMemIPCClient.h"
#include "sdk/executor/TaskLock.h"
#include "sdk/logging/LogText.h"

namespace telk_sdk::internal::secure_ipc_client {

using namespace secure_ipc;

namespace {

// A server of this version has one key for all its clients.
constexpr int kSharedKeyVersion = 1;

bool ServerKnows(Events event, int serverVersion) {
    return event < Events::MSG_SP_PRESENTING_STATUS || serverVersion >= 4;
}

Bytes RandomClientId() {
    const auto uuid = boost::uuids::random_generator()();
    return {uuid.begin(), uuid.end()};
}

}  // namespace

telk::NoDestructor<telk::Mutex> CSecureIPCClient::m_instanceMutex;
telk::NoDestructor<std::shared_ptr<CSecureIPCClient>> CSecureIPCClient::m_pSecureIPCClient;

std::shared_ptr<CSecureIPCClient> CSecureIPCClient::GetInstance(std::shared_ptr<ISecureIPCClientListener> listener,
                                                                std::shared_ptr<ISecureIPCLogger> logger,
                                                                std::shared_ptr<ISecureIPCTaskExecutor> taskExecutor) {
    telk::callcontrol::sdk::CTaskLock::AssertHeld();
    const telk::MutexLock lock(*m_instanceMutex);
    if (!*m_pSecureIPCClient) {
        std::shared_ptr<CSecureIPCClient> client(
            new CSecureIPCClient(std::move(listener), std::move(logger), std::move(taskExecutor)));
        // The transport needs a weak pointer to the client, which the constructor cannot give.
        client->m_pTransport =
            std::make_shared<shared_mem::CSharedMemIPCClient>(client, *client->m_pLogger, *client->m_pTaskExecutor);
        *m_pSecureIPCClient = std::move(client);
    }
    return *m_pSecureIPCClient;
}

CSecureIPCClient::CSecureIPCClient(std::shared_ptr<ISecureIPCClientListener> listener,
                                   std::shared_ptr<ISecureIPCLogger> logger,
                                   std::shared_ptr<ISecureIPCTaskExecutor> taskExecutor)
    : m_pLogger(std::move(logger)),
      m_pTaskExecutor(std::move(taskExecutor)),
      m_clientId(RandomClientId()),
      m_pListener(std::move(listener)) {
    Log(LogLevel::Info, "Secure IPC client constructor");
    m_pJsonMessageUtil = std::make_shared<CJsonMessageUtil>(*m_pLogger);
}

bool CSecureIPCClient::Connect() {
    telk::callcontrol::sdk::CTaskLock::AssertHeld();
    if (!m_pTransport) {
        Log(LogLevel::Debug, "[CSecureIPCClient]Shared memory is not available. Unable to connect");
        return false;
    }
    return m_pTransport->Connect(m_clientId);
}

void CSecureIPCClient::SendMessage(const CIPCMessage& message) {
    telk::callcontrol::sdk::CTaskLock::AssertHeld();
    if (!m_pCryptor) {
        Log(LogLevel::Error, "Ignoring message since no valid encryptor engine found");
        return;
    }
    if (!ServerKnows(message.event, m_serverVersion)) {
        Log(LogLevel::Info, "Server protocol version " + std::to_string(m_serverVersion) +
                                " does not support messages for" + m_pJsonMessageUtil->GetString(message.event) +
                                ", hence ignoring");
        return;
    }
    const auto cipherText = m_pCryptor->EncryptData(ToBytes(m_pJsonMessageUtil->MessageToJsonStr(message)));
    if (!m_pTransport) {
        Log(LogLevel::Debug, "[CSecureIPCClient]Unable to send message as shared memory is not present");
        return;
    }
    m_pTransport->SendMessage(cipherText);
}

void CSecureIPCClient::Disconnect() {
    telk::callcontrol::sdk::CTaskLock::AssertHeld();
    if (!m_pTransport) {
        Log(LogLevel::Debug, "[CSecureIPCClient]Shared memory is not available. Unable to disconnect");
        return;
    }
    m_pTransport->Disconnect();
}

void CSecureIPCClient::DestroyClientInstance() {
    telk::callcontrol::sdk::CTaskLock::AssertHeld();
    Log(LogLevel::Debug, "[CSecureIPCClient] DestroyInstance");
    // These two may hold the last references to this object, so they go when the function returns.
    const auto listener = std::exchange(m_pListener, nullptr);
    std::shared_ptr<CSecureIPCClient> self;

    const telk::MutexLock lock(*m_instanceMutex);
    Log(LogLevel::Debug, "[CSecureIPCClient] CSharedMemClient reset");
    m_pTransport.reset();
    Log(LogLevel::Debug, "[CSecureIPCClient] CJsonMessageUtil reset");
    m_pJsonMessageUtil.reset();
    Log(LogLevel::Debug, "[CSecureIPCClient] Reset cryptor engine");
    m_pCryptor.reset();
    Log(LogLevel::Debug, "CSecureIPCClient reset");
    if (m_pSecureIPCClient->get() == this) {
        self.swap(*m_pSecureIPCClient);
    }
    Log(LogLevel::Debug, "[CSecureIPCClient] DestroyInstance completed");
}

void CSecureIPCClient::ConnectionStatusChanged(bool connected, int serverVersion) {
    telk::callcontrol::sdk::CTaskLock::AssertHeld();
    // A copy, since the listener may destroy the client. A report that was queued before that must not revive it.
    const auto listener = m_pListener;
    if (!listener) {
        return;
    }
    Log(LogLevel::Info, "[CSecureIPCClient]connection status changed: " + telk::callcontrol::sdk::FlagText(connected));
    m_serverVersion = serverVersion;
    if (connected) {
        Log(LogLevel::Info, "[CSecureIPCClient]Create cryptor engine based on server connected version: " +
                                std::to_string(serverVersion));
        m_pCryptor =
            CCryptorFactory::CreateInstance(serverVersion == kSharedKeyVersion ? Bytes() : m_clientId, *m_pLogger);
    }
    listener->OnConnectionStatusChanged(connected);
}

void CSecureIPCClient::OnMessageReceived(const Bytes& bytes) {
    telk::callcontrol::sdk::CTaskLock::AssertHeld();
    if (!m_pCryptor) {
        Log(LogLevel::Error, "Ignoring message since no valid decryptor engine found");
        return;
    }
    Log(LogLevel::Info, "[CSecureIPCClient]Message from server");
    const auto message = m_pJsonMessageUtil->JsonStrToMessage(ToText(m_pCryptor->DecryptData(bytes)));
    std::shared_ptr(m_pListener)->OnMessageReceived(message);
}

}  // namespace telk_sdk::internal::secure_ipc_client
