#pragma once

#include <memory>
#include <string>

#include "ipc/Cryptor.h"
#include "ipc/ISecureIPCClient.h"
#include "ipc/ISecureIPCLogger.h"
#include "ipc/ISecureIPCTaskExecutor.h"
#include "ipc/ISharedMemIPCClient.h"
#include "ipc/JSONMessageUtil.h"
#include "sdk/executor/TaskLock.h"
#include "util/Mutex.h"
#include "util/NoDestructor.h"

namespace telk_sdk::internal::secure_ipc_client {

// The process's one link to the companion application: joins the codec, the cipher and the transport, and fits the key
// and the messages to the protocol version of the server.
//
// Shared by the interfaces in companion mode and a static pointer. Used under CTaskLock.
class CSecureIPCClient final : public ISecureIPCClient, public shared_mem::ISharedMemIPCClientListener {
public:
    // The process's client. Only the call that creates it is heeded: the client keeps that listener until
    // DestroyClientInstance, and the two adapters for life.
    static std::shared_ptr<CSecureIPCClient> GetInstance(
        std::shared_ptr<ISecureIPCClientListener> listener, std::shared_ptr<secure_ipc::ISecureIPCLogger> logger,
        std::shared_ptr<secure_ipc::ISecureIPCTaskExecutor> taskExecutor) REQUIRES(telk::callcontrol::sdk::kTaskLock);

    bool Connect() override REQUIRES(telk::callcontrol::sdk::kTaskLock);
    void SendMessage(const secure_ipc::CIPCMessage& message) override REQUIRES(telk::callcontrol::sdk::kTaskLock);
    void Disconnect() override REQUIRES(telk::callcontrol::sdk::kTaskLock);
    void DestroyClientInstance() override REQUIRES(telk::callcontrol::sdk::kTaskLock);

    void ConnectionStatusChanged(bool connected, int serverVersion) override
        REQUIRES(telk::callcontrol::sdk::kTaskLock);
    void OnMessageReceived(const secure_ipc::Bytes& bytes) override REQUIRES(telk::callcontrol::sdk::kTaskLock);

private:
    CSecureIPCClient(std::shared_ptr<ISecureIPCClientListener> listener,
                     std::shared_ptr<secure_ipc::ISecureIPCLogger> logger,
                     std::shared_ptr<secure_ipc::ISecureIPCTaskExecutor> taskExecutor);

    void Log(secure_ipc::LogLevel level, const std::string& text) const { m_pLogger->WriteLog(level, text); }

    static telk::NoDestructor<telk::Mutex> m_instanceMutex;
    static telk::NoDestructor<std::shared_ptr<CSecureIPCClient>> m_pSecureIPCClient GUARDED_BY(*m_instanceMutex);

    const std::shared_ptr<secure_ipc::ISecureIPCLogger> m_pLogger;
    const std::shared_ptr<secure_ipc::ISecureIPCTaskExecutor> m_pTaskExecutor;
    const secure_ipc::Bytes m_clientId;
    int m_serverVersion GUARDED_BY(telk::callcontrol::sdk::kTaskLock) = 0;

    // All empty after DestroyClientInstance.
    std::shared_ptr<ISecureIPCClientListener> m_pListener GUARDED_BY(telk::callcontrol::sdk::kTaskLock);
    std::shared_ptr<secure_ipc::IJsonMessageUtil> m_pJsonMessageUtil GUARDED_BY(telk::callcontrol::sdk::kTaskLock);
    std::shared_ptr<secure_ipc::ICryptor> m_pCryptor
        GUARDED_BY(telk::callcontrol::sdk::kTaskLock);  // Made by each handshake, and kept when the server is lost.
    std::shared_ptr<shared_mem::ISharedMemIPCClient> m_pTransport GUARDED_BY(telk::callcontrol::sdk::kTaskLock);
};

}  // namespace telk_sdk::internal::secure_ipc_client
