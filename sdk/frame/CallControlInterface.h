#pragma once

#include <deque>
#include <memory>
#include <string>

#include <telk/ICallControlInterface.h>
#include <telk/ICallControlListener.h>
#include <telk/ILogger.h>

#include "sdk/executor/TaskExecutor.h"
#include "sdk/frame/CompanionProbe.h"
#include "sdk/frame/HostGates.h"
#include "util/NoDestructor.h"

namespace telk::callcontrol::sdk {

struct InterfaceParts;

struct InterfaceOptions {
    bool verbose = false;
    // Skips the probe and keeps the busylight state to this process. The outcome of an earlier probe still holds.
    bool forceInProcess = false;
    bool sequenceHeadsetEvents = false;
    bool telephonyPage = false;
};

// One softphone's interface: wires up the objects of the process's operating mode, and takes them down again.
//
// The constructor is one step under CTaskLock and the teardown is one task. So an interface that is being created finds
// the shared objects either whole or gone, whatever other threads are deleting.
class CCallControlInterface final : public ICallControlInterface {
public:
    // The listener may be null.
    CCallControlInterface(SoftphoneInfoSt softphoneInfo, ICallControlListener* listener, ILogger& logger,
                          const InterfaceOptions& options);
    ~CCallControlInterface() override;  // NOLINT(bugprone-exception-escape): see the definition.

    CCallControlInterface(const CCallControlInterface&) = delete;
    CCallControlInterface& operator=(const CCallControlInterface&) = delete;

    std::shared_ptr<ISoftphoneEventHandler> GetSoftphoneEventHandler() override { return m_pHandlerExecutor; }
    std::string GetVersion() const override;

    // Logs the softphone out and removes its session on the calling thread, and leaves the rest of the interface.
    void ResetTELKSDKAdapterInstanceNoWait() const;

    // These are for a caller that holds CTaskLock.
    static bool AnyInstanceExists() { return m_numInstances != 0; }
    static bool IsSingleInstance() { return m_numInstances == 1; }
    static bool IsInProcess() { return m_mode == OperatingMode::InProcess; }
    // The logger for what the interfaces share; good for as long as any of them exists.
    static std::shared_ptr<ILogger> SharedLogger() { return *m_pSharedLogger; }

private:
    void Build(const InterfaceOptions& options);
    void ExecuteTELKSDKStandalone(const InterfaceOptions& options);
    void ExecuteSecureIPCClient();

    void Close();
    void ExecuteResetTasks();
    void TearDown();
    void ResetTELKSDKStandalone() const;
    void ResetTELKSDKAdapterInstance() const;
    void ResetSecureIPCClient() const;
    void RemoveSession() const;

    void Log(LogLevel level, const std::string& text) const { m_logger.WriteLog(level, text); }

    // Guarded by CTaskLock. The mode changes only while no interface exists.
    static int m_numInstances;
    static OperatingMode m_mode;
    // Writes to the logger of the oldest interface, so that a host may free its logger along with its interface.
    static NoDestructor<std::shared_ptr<CLoggerGate>> m_pSharedLogger;
    static NoDestructor<std::deque<ILogger*>> m_liveLoggers;  // One for each interface, oldest first.

    const SoftphoneInfoSt m_softphoneInfo;
    ILogger& m_logger;
    std::shared_ptr<CTaskExecutor> m_pExecutor;
    std::shared_ptr<InterfaceParts> m_pParts;
    std::shared_ptr<ISoftphoneEventHandler> m_pHandlerExecutor;
    bool m_bWasLast = false;  // Set by the teardown.
};

}  // namespace telk::callcontrol::sdk
