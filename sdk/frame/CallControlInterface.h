#pragma once

#include <deque>
#include <memory>
#include <string>

#include <telk/ICallControlInterface.h>
#include <telk/ICallControlListener.h>
#include <telk/ILogger.h>

#include "sdk/executor/TaskExecutor.h"
#include "sdk/executor/TaskLock.h"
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
// The constructor is one step under CTaskLock, and so is the teardown: a task when the interface built anything. So an
// interface that is being created finds the shared objects either whole or gone, whatever other threads are deleting.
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

    static bool AnyInstanceExists() REQUIRES(kTaskLock) { return m_numInstances != 0; }
    static bool IsSingleInstance() REQUIRES(kTaskLock) { return m_numInstances == 1; }
    static bool IsInProcess() REQUIRES(kTaskLock) { return m_mode == OperatingMode::InProcess; }
    // The logger for what the interfaces share; good for as long as any of them exists.
    static std::shared_ptr<ILogger> SharedLogger() REQUIRES(kTaskLock) { return *m_pSharedLogger; }

private:
    void Build(const InterfaceOptions& options) REQUIRES(kTaskLock);
    void ExecuteTELKSDKStandalone(const InterfaceOptions& options) REQUIRES(kTaskLock);
    void ExecuteSecureIPCClient() REQUIRES(kTaskLock);

    void Close();
    void ExecuteResetTasks();
    void TearDown() REQUIRES(kTaskLock);
    void ResetTELKSDKStandalone() const REQUIRES(kTaskLock);
    void ResetTELKSDKAdapterInstance() const REQUIRES(kTaskLock);
    void ResetSecureIPCClient() const REQUIRES(kTaskLock);
    void RemoveSession() const REQUIRES(kTaskLock);

    void Log(LogLevel level, const std::string& text) const { m_logger.WriteLog(level, text); }

    // The mode changes only while no interface exists.
    static int m_numInstances GUARDED_BY(kTaskLock);
    static OperatingMode m_mode GUARDED_BY(kTaskLock);
    // Writes to the logger of the oldest interface, so that a host may free its logger along with its interface.
    static NoDestructor<std::shared_ptr<CLoggerGate>> m_pSharedLogger GUARDED_BY(kTaskLock);
    // One for each interface, oldest first.
    static NoDestructor<std::deque<ILogger*>> m_liveLoggers GUARDED_BY(kTaskLock);

    const SoftphoneInfoSt m_softphoneInfo;
    ILogger& m_logger;
    std::shared_ptr<CTaskExecutor> m_pExecutor;
    std::shared_ptr<InterfaceParts> m_pParts;
    std::shared_ptr<ISoftphoneEventHandler> m_pHandlerExecutor;
    bool m_bWasLast = false;  // Set by the teardown.
};

}  // namespace telk::callcontrol::sdk
