#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "busylight/BLConfigValues.h"
#include "busylight/BLNames.h"
#include "busylight/BLStateInfo.h"
#include "busylight/IBLController.h"
#include "busylight/IBLControllerTaskExecutor.h"
#include "busylight/IBLDevice.h"
#include "busylight/IBLSharedMem.h"
#include "busylight/IBusyLightLogger.h"
#include "sdk/executor/TaskLock.h"
#include "util/Mutex.h"
#include "util/NoDestructor.h"
#include "wardline/headset/IDeviceEventListener.h"

namespace telk_sdk::busylight {

// Turns what the softphones report into the one state that all busylights show.
//
// In local mode it knows this process's softphones and writes every change at once. In shared mode a report is only
// published in the shared table; the records, those of other processes included, follow the table's deliveries.
//
// One per process, shared by the interfaces and a static pointer. The task lock guards all its state; the table thread
// and the timers only queue tasks, and are joined before the object goes. The platform listener may call any operation,
// so a caller keeps the controller alive for the length of its call. After the reset no operation reaches a busylight,
// the table or the listener.
class CBLController final : public IBLController,
                            public wardline::IDeviceEventListener,
                            public std::enable_shared_from_this<CBLController> {
public:
    using ITaskQueue = telk_sdk::internal::bl_controller::IBLControllerTaskExecutor;

    // The process's controller. Only the call that creates it uses the arguments; `forceStandalone` means local mode.
    static std::shared_ptr<CBLController> GetInstance(std::shared_ptr<IBusyLightLogger> logger, bool forceStandalone,
                                                      std::shared_ptr<ITaskQueue> taskExecutor);
    // The process's controller, if there is one.
    static std::shared_ptr<CBLController> CurrentInstance() REQUIRES(sdk::kTaskLock);
    ~CBLController() override;

    void ResetBLController() override REQUIRES(sdk::kTaskLock);
    void HandleStateInfo(const StateInfo& info) override REQUIRES(sdk::kTaskLock);
    void SoftphoneLoggedOut(const std::string& softphoneName) override REQUIRES(sdk::kTaskLock);
    void SetDefaultSoftphone(const std::string& softphoneName) override REQUIRES(sdk::kTaskLock);
    bool ProcessDeviceUpgrade(sdk::DeviceUpgrade kind, bool inProgress) override REQUIRES(sdk::kTaskLock);
    void ProcessBLConfigurationSettings(const sdk::BLConfigValues& settings) override REQUIRES(sdk::kTaskLock);
    std::string GetBLPresenceState(std::string& softphoneName) const override REQUIRES(sdk::kTaskLock);
    void SetBLControlPresenceStatus(const std::string& presence, const std::string& colour,
                                    const std::string& pattern) const override REQUIRES(sdk::kTaskLock);
    void AddPlatformListener(sdk::IPlatformListener* listener) override REQUIRES(sdk::kTaskLock);
    void RemovePlatformListener() override REQUIRES(sdk::kTaskLock);

    void AddDevice(std::shared_ptr<vorn::jov::Device> device) override REQUIRES(sdk::kTaskLock);
    void RemoveDevice(std::shared_ptr<vorn::jov::Device> device) override REQUIRES(sdk::kTaskLock);

    // Replaces the records with a delivery of the shared table, and writes the busylights.
    void UpdateBLStateFromSharedMemData(const std::vector<BLStateInfo>& records) REQUIRES(sdk::kTaskLock);

private:
    using State = Busylight::busylight_state_t;
    using HostLEDTable = decltype(sdk::BLConfigValues::callStateLEDSettings);

    // Dark and silent.
    static constexpr State kOfflineState{.ringing_volume = Busylight::ringing_volume_e::Medium};

    // BLController.cpp
    CBLController(std::shared_ptr<IBusyLightLogger> logger, bool useSharedMemory,
                  std::shared_ptr<ITaskQueue> taskExecutor);
    void StopThreads() REQUIRES(sdk::kTaskLock);
    // Any thread may call it. The task does nothing once the controller is gone.
    void QueueTask(std::function<void(CBLController&)> task);
    void Log(LogLevel level, const std::string& text) const { m_pLogger->WriteLog(level, text); }

    // BLControllerRecords.cpp
    void UpdateStateInfo(const StateInfo& info) REQUIRES(sdk::kTaskLock);
    BLStateInfo* FindRecord(const std::string& softphoneName) const REQUIRES(sdk::kTaskLock);
    BLStateInfo& FindOrAddRecord(const std::string& softphoneName) REQUIRES(sdk::kTaskLock);
    bool GetIMNotificationStatus(const std::string& softphoneName) const REQUIRES(sdk::kTaskLock);
    void StartIMNotification(BLStateInfo& record) REQUIRES(sdk::kTaskLock);
    void IMNotificationActionCallback(const std::string& softphoneName);
    // A task.
    void ProcessNotification(const std::string& softphoneName) REQUIRES(sdk::kTaskLock);

    // BLControllerSharing.cpp
    void OpenSharedTable() REQUIRES(sdk::kTaskLock);
    bool Publish(const BLStateInfo& record) REQUIRES(sdk::kTaskLock);
    void PublishStateInfo(const StateInfo& info) REQUIRES(sdk::kTaskLock);
    void PublishNotificationEnd(const std::string& softphoneName) REQUIRES(sdk::kTaskLock);
    void PublishLogout(const std::string& softphoneName) REQUIRES(sdk::kTaskLock);
    const BLStateInfo* FindLatestState(const std::string& softphoneName) const REQUIRES(sdk::kTaskLock);
    void ProcessBLStateFromSharedMemData(const std::vector<BLStateInfo>& records);
    void AdoptRecords(const std::vector<BLStateInfo>& records) REQUIRES(sdk::kTaskLock);
    bool IsSoftphoneBelongsToThisInstance(std::string_view name) const REQUIRES(sdk::kTaskLock) {
        return name == m_strOwnSoftphone;
    }

    // BLControllerFinalState.cpp
    void GetBusylightFinalState(bool& ringOn) REQUIRES(sdk::kTaskLock);
    bool GetStateFromCallList(std::string& callState, bool& ringOn) const REQUIRES(sdk::kTaskLock);
    bool ProcessCallStates(bool& incoming, bool& outgoing, bool& active, bool& inCall) const REQUIRES(sdk::kTaskLock);
    bool IsIMNotificationPresent(std::string& softphone) const REQUIRES(sdk::kTaskLock);
    bool IsPrioritizeCallStateOverIM(const std::string& callState) const REQUIRES(sdk::kTaskLock);
    std::string GetStateFromPresenceState(std::string& softphone) const REQUIRES(sdk::kTaskLock);

    // BLControllerOutput.cpp. The writers return false when a busylight has failed.
    bool WriteToBLDevice() REQUIRES(sdk::kTaskLock);
    bool WriteFinalState(bool ringOn, bool preview) const REQUIRES(sdk::kTaskLock);
    bool SetBLDevice(State state) const REQUIRES(sdk::kTaskLock);
    std::string GetLEDColorFromFinalStatus(const std::string& finalState) const REQUIRES(sdk::kTaskLock);
    Busylight::led_pattern_e GetLEDPatternFromFinalStatus(const std::string& finalState) const REQUIRES(sdk::kTaskLock);
    std::uint32_t ConvertHexToRGBColor(const std::string& colour) const REQUIRES(sdk::kTaskLock);
    void UpdateLEDColorWithBrightness(State& state, const std::string& colour) const REQUIRES(sdk::kTaskLock);

    // BLControllerSettings.cpp
    void InitializeBLSettings() REQUIRES(sdk::kTaskLock);
    void UpdateCallStateConfigValues(const HostLEDTable& table, const std::string& mode) REQUIRES(sdk::kTaskLock);
    void UpdatePresenceStateConfigValues(const HostLEDTable& table, const std::string& mode) REQUIRES(sdk::kTaskLock);
    void SetLEDBrightness(const std::string& brightness) REQUIRES(sdk::kTaskLock);
    void RingtonePreview() REQUIRES(sdk::kTaskLock);

    static telk::NoDestructor<telk::Mutex> m_instanceMutex;
    static telk::NoDestructor<std::shared_ptr<CBLController>> m_pBLController GUARDED_BY(*m_instanceMutex);

    const std::shared_ptr<IBusyLightLogger> m_pLogger;
    const std::shared_ptr<ITaskQueue> m_pTaskExecutor;
    const bool m_bUseSharedMemory;
    bool m_bReset GUARDED_BY(sdk::kTaskLock) = false;
    sdk::IPlatformListener* m_pPlatformListener GUARDED_BY(sdk::kTaskLock) = nullptr;

    std::map<std::string, std::shared_ptr<BLStateInfo>> m_mapBLStateInfo
        GUARDED_BY(sdk::kTaskLock);                                                               // By softphone name.
    std::map<std::string, std::shared_ptr<IBLDevice>> m_mapBLDevices GUARDED_BY(sdk::kTaskLock);  // By instance id.

    // The settings.
    const std::shared_ptr<BLConfigValues> m_pBLConfigValues PT_GUARDED_BY(sdk::kTaskLock) =
        std::make_shared<BLConfigValues>();
    std::int32_t m_iBrightnessDivisor GUARDED_BY(sdk::kTaskLock) = 1;
    bool m_bSoftphoneIntegration GUARDED_BY(sdk::kTaskLock) = true;
    bool m_bRingtonePreview GUARDED_BY(sdk::kTaskLock) = false;  // Asks the next write to play the ringtone.
    std::string m_strIMPriorityState GUARDED_BY(sdk::kTaskLock) = IMNOTIFICATION;
    std::string m_strDefaultSoftphone GUARDED_BY(sdk::kTaskLock);
    bool m_bDeviceUpgradeInProgress GUARDED_BY(sdk::kTaskLock) = false;
    sdk::DeviceUpgrade m_eDeviceUpgrade GUARDED_BY(sdk::kTaskLock) = sdk::DeviceUpgrade::None;

    // The outcome of the last derivation.
    std::string m_strFinalState GUARDED_BY(sdk::kTaskLock);
    std::string m_strBLPresenceState GUARDED_BY(sdk::kTaskLock);
    std::string m_strPresenceSoftphone GUARDED_BY(sdk::kTaskLock);
    std::optional<bool> m_writeResult GUARDED_BY(sdk::kTaskLock);  // Empty until that outcome is written.

    // Shared mode only.
    std::shared_ptr<internal::IBLSharedMem> m_pBLSharedMem GUARDED_BY(sdk::kTaskLock);
    std::string m_strOwnSoftphone
        GUARDED_BY(sdk::kTaskLock);  // Reported last, whether or not the table took the report.
    std::optional<BLStateInfo> m_lastPublished GUARDED_BY(sdk::kTaskLock);  // The last record that the table took.
    std::set<std::string> m_loggedOut
        GUARDED_BY(sdk::kTaskLock);  // Logged out here, but maybe still named by deliveries.
};

}  // namespace telk_sdk::busylight
