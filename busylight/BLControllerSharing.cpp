// Shared mode: what the controller publishes in the table, and what it makes of the deliveries.
#include <algorithm>

#include "busylight/BLController.h"
#include "busylight/BLSharedMemImpl.h"
#include "sdk/executor/TaskLock.h"

namespace telk_sdk::busylight {

void CBLController::OpenSharedTable() {
    m_pBLSharedMem = std::make_shared<internal::CBLSharedMemImpl>(
        *m_pLogger, [this](const auto& records) { ProcessBLStateFromSharedMemData(records); });
}

bool CBLController::Publish(const BLStateInfo& record) {
    if (!m_pBLSharedMem->SetBLStateInfo(record)) {
        return false;
    }
    m_lastPublished = record;
    if (record.active) {
        m_loggedOut.erase(record.softphoneName);
    }
    return true;
}

void CBLController::PublishStateInfo(const StateInfo& info) {
    m_strOwnSoftphone = info.softphoneName;

    // A notification lasts until its timer ends, and the timer starts only with the delivery that shows it.
    const auto* latest = FindLatestState(info.softphoneName);
    BLStateInfo record;
    record.imNotification = info.imNotification || GetIMNotificationStatus(info.softphoneName) ||
                            (latest != nullptr && latest->imNotification);
    record.presentingContent = info.presentingContent;
    record.softphoneName = info.softphoneName;
    record.presence = info.presence;
    record.callState = CallStateText(info.callState);
    if (!Publish(record)) {
        Log(LogLevel::Warning, "Busy Light state is not updated into shared mem structure");
    }
}

// The softphone has a record.
void CBLController::PublishNotificationEnd(const std::string& softphoneName) {
    BLStateInfo record = *FindLatestState(softphoneName);
    record.imNotification = false;
    if (Publish(record)) {
        Log(LogLevel::Info, "Update IM Notification status to BL shared Mem");
    } else {
        Log(LogLevel::Warning, "Failed to update IM Notification status to BL shared Mem");
    }
}

void CBLController::PublishLogout(const std::string& softphoneName) {
    if (const auto* latest = FindLatestState(softphoneName)) {
        BLStateInfo record;
        record.active = false;
        record.softphoneName = softphoneName;
        record.presence = latest->presence;
        record.callState = CallStateText(CallStates::UNDEFINED);
        Publish(record);
    }
    // A process that has never published has no softphone in the table.
    if (m_lastPublished) {
        m_loggedOut.insert(softphoneName);
    }
}

// The records lag behind the reports by up to one visit, so what was published last comes first.
const BLStateInfo* CBLController::FindLatestState(const std::string& softphoneName) const {
    if (m_lastPublished && m_lastPublished->active && m_lastPublished->softphoneName == softphoneName) {
        return &*m_lastPublished;
    }
    return FindRecord(softphoneName);
}

// On the table thread.
void CBLController::ProcessBLStateFromSharedMemData(const std::vector<BLStateInfo>& records) {
    QueueTask([copy = records](CBLController& controller)
                  REQUIRES(sdk::kTaskLock) { controller.UpdateBLStateFromSharedMemData(copy); });
}

void CBLController::UpdateBLStateFromSharedMemData(const std::vector<BLStateInfo>& records) {
    sdk::CTaskLock::AssertHeld();
    if (m_bReset) {
        return;
    }
    if (!m_bUseSharedMemory) {
        Log(LogLevel::Warning, "ProcessBLStateFromSharedMemData should be called only on standalone case");
        return;
    }
    Log(LogLevel::Info, "Process BL states received from shared memory");
    AdoptRecords(records);
    WriteToBLDevice();
}

void CBLController::AdoptRecords(const std::vector<BLStateInfo>& records) {
    const auto isGone = [&records](const std::string& name) {
        return std::none_of(records.begin(), records.end(),
                            [&name](const auto& record) { return record.softphoneName == name; });
    };
    std::erase_if(m_mapBLStateInfo, [&isGone](const auto& entry) { return isGone(entry.first); });
    // Once the table has dropped a name, another process is free to use it.
    std::erase_if(m_loggedOut, isGone);

    for (const auto& delivered : records) {
        if (m_loggedOut.contains(delivered.softphoneName)) {
            continue;
        }
        Log(LogLevel::Info, "Update BL state info for softphone: " + delivered.softphoneName);
        auto& record = FindOrAddRecord(delivered.softphoneName);
        record.imNotification = delivered.imNotification;
        record.presentingContent = delivered.presentingContent;
        record.presence = delivered.presence;
        record.callState = delivered.callState;
        record.presenceChangedTime = delivered.presenceChangedTime;
        // Each process ends the notifications of its own softphone.
        if (record.imNotification && IsSoftphoneBelongsToThisInstance(record.softphoneName)) {
            StartIMNotification(record);
        }
    }
}

}  // namespace telk_sdk::busylight
