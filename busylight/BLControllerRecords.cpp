// The softphones' records: reports, logouts and the life of an instant-message notification.
#include "busylight/BLController.h"
#include "busylight/DelayedAction.h"
#include "interprocess/SharedClock.h"
#include "sdk/executor/TaskLock.h"

namespace telk_sdk::busylight {
namespace {

constexpr std::int32_t g_iNotificationTimeoutInMsec = 3000;

// A timer's action uses the controller, so no timer thread is left behind, not even one that has begun its action.
void DeleteTimer(DelayedAction* timer) {
    // Runs as the deleter of the record's timer pointer, so erasing a record or resetting its
    // timer also cancels the timer.
    timer->CancelAndWait();
    delete timer;
}

}  // namespace

void CBLController::HandleStateInfo(const StateInfo& info) {
    sdk::CTaskLock::AssertHeld();
    if (m_bReset) {
        return;
    }
    if (info.softphoneName.empty()) {
        Log(LogLevel::Warning, "[HandleStateInfo]Softphone name is empty. Event not processed");
        return;
    }
    Log(LogLevel::Info, "Update call state and presence state into BL state map for the SP : " + info.softphoneName);
    // In shared mode the report is only published. The records and the lights follow when the
    // table delivers it back through UpdateBLStateFromSharedMemData.
    if (m_bUseSharedMemory) {
        PublishStateInfo(info);
        return;
    }
    UpdateStateInfo(info);
    Log(LogLevel::Info, WriteToBLDevice() ? "[HandleStateInfo]Busy Light state is updated successfully"
                                          : "[HandleStateInfo]Busy Light state is not updated");
}

void CBLController::UpdateStateInfo(const StateInfo& info) {
    // Must be asked before FindOrAddRecord, which creates the record as Available. Without it, a
    // first report of "Available" would look unchanged and get no time.
    const bool isNew = FindRecord(info.softphoneName) == nullptr;
    auto& record = FindOrAddRecord(info.softphoneName);
    record.presentingContent = info.presentingContent;
    record.callState = CallStateText(info.callState);
    // An empty presence keeps the old one, and a repeated one keeps its time: after Busy, Busy the
    // time is that of the first.
    if (!info.presence.empty() && (isNew || info.presence != record.presence)) {
        record.presence = info.presence;
        record.presenceChangedTime = telk::interprocess::Now();
    }
    // A report without a notification does not end a running one; that is left to the timer.
    if (info.imNotification) {
        StartIMNotification(record);
    }
}

void CBLController::SoftphoneLoggedOut(const std::string& softphoneName) {
    sdk::CTaskLock::AssertHeld();
    if (m_bReset) {
        return;
    }
    // The logout is published before the record is erased, because PublishLogout may need the
    // record for the last presence. The lights are not written here but with the next delivery.
    if (m_bUseSharedMemory) {
        PublishLogout(softphoneName);
        m_mapBLStateInfo.erase(softphoneName);
    } else if (m_mapBLStateInfo.erase(softphoneName) != 0) {
        WriteToBLDevice();
    }
}

BLStateInfo* CBLController::FindRecord(const std::string& softphoneName) const {
    const auto entry = m_mapBLStateInfo.find(softphoneName);
    return entry == m_mapBLStateInfo.end() ? nullptr : entry->second.get();
}

BLStateInfo& CBLController::FindOrAddRecord(const std::string& softphoneName) {
    auto& record = m_mapBLStateInfo[softphoneName];
    // The map's operator[] has just inserted an empty pointer for an unknown name.
    if (!record) {
        record = std::make_shared<BLStateInfo>();
        record->softphoneName = softphoneName;
        record->presence = AVAILABLE;
    }
    return *record;
}

bool CBLController::GetIMNotificationStatus(const std::string& softphoneName) const {
    const auto* record = FindRecord(softphoneName);
    return record != nullptr && record->imNotification;
}

// Further messages do not prolong a notification.
void CBLController::StartIMNotification(BLStateInfo& record) {
    if (record.imNotificationTimer) {
        return;
    }
    // The name is captured by value and looked up again later, since the record may be gone when
    // the timer ends.
    const auto action = [this, name = record.softphoneName] { IMNotificationActionCallback(name); };
    record.imNotificationTimer = {new DelayedAction(g_iNotificationTimeoutInMsec, action), DeleteTimer};
    record.imNotification = true;
}

// On the timer's thread.
void CBLController::IMNotificationActionCallback(const std::string& softphoneName) {
    // The work moves to a task because it needs the task lock, and because resetting the timer
    // waits for its action, which here would be this very call.
    QueueTask([softphoneName](CBLController& controller)
                  REQUIRES(sdk::kTaskLock) { controller.ProcessNotification(softphoneName); });
}

void CBLController::ProcessNotification(const std::string& softphoneName) {
    sdk::CTaskLock::AssertHeld();
    auto* record = FindRecord(softphoneName);
    // The softphone may have logged out after the timer ended and before this task ran.
    if (record == nullptr) {
        return;
    }
    record->imNotification = false;
    // An empty timer pointer is what lets StartIMNotification begin the next notification.
    record->imNotificationTimer.reset();
    if (m_bUseSharedMemory) {
        PublishNotificationEnd(softphoneName);
    } else {
        WriteToBLDevice();
    }
}

}  // namespace telk_sdk::busylight
