// The visits to the table.
#include <algorithm>
#include <utility>

#include "busylight/BLSharedMemImpl.h"
#include "util/ScopeExit.h"

namespace telk_sdk::busylight::internal {
namespace {

using telk::interprocess::Age;
using telk::interprocess::Now;

// The slot that carries the name, in use or not; else the first free one; else null.
stBLSharedMemRecord* FindSlot(stBLSharedMemTable& table, const std::string& name) {
    auto& slots = table.records;
    // The whole table is searched for the name before a free slot is considered. With slot 0 free
    // and the name in slot 3, slot 3 is chosen; taking the first free slot would leave the name in
    // the table twice.
    auto slot = std::find_if(slots.begin(), slots.end(), [&](const auto& s) { return s.softphoneName.Get() == name; });
    if (slot == slots.end()) {
        slot = std::find_if(slots.begin(), slots.end(), [](const auto& s) { return s.inUse == 0; });
    }
    return slot == slots.end() ? nullptr : &*slot;
}

// True when it freed a slot.
bool FreeExpiredSlots(stBLSharedMemTable& table, Stamp now) {
    bool freed = false;
    for (auto& slot : table.records) {
        // With a visit every 400 ms, 2000 ms is five periods: a record of age 1999 stays, one of
        // age 2000 goes. A slot in use that was never refreshed goes at once.
        if (slot.inUse != 0 && (slot.refreshTime == 0 || Age(slot.refreshTime, now) >= kBLRecordExpiresAfter.count())) {
            slot.inUse = 0;
            freed = true;
        }
    }
    return freed;
}

// Copies the texts out of shared memory, so the result stays valid after the named mutex is
// released.
std::vector<BLStateInfo> RecordsInUse(const stBLSharedMemTable& table) {
    std::vector<BLStateInfo> records;
    for (const auto& slot : table.records) {
        if (slot.inUse != 0) {
            auto& record = records.emplace_back();
            record.imNotification = slot.imNotification != 0;
            record.presentingContent = slot.presentingContent != 0;
            record.softphoneName = slot.softphoneName.Get();
            record.presence = slot.presence.Get();
            record.callState = slot.callState.Get();
            record.presenceChangedTime = slot.presenceChangedTime;
        }
    }
    return records;
}

}  // namespace

void CBLSharedMemImpl::BLSharedMemProcessThread() {
    m_logger.WriteLog(LogLevel::Info, "[CBLSharedMemImpl] Busylight shared mem process thread start");
    while (m_thread.WaitForNextPass()) {
        // The named mutex was released inside TryVisit, so a slow callback does not keep other
        // processes from the table.
        if (const auto records = TryVisit()) {
            m_fnBLStateCallback(*records);
        }
        if (m_fnAfterVisit) {
            m_fnAfterVisit();
        }
    }
    m_logger.WriteLog(LogLevel::Info, "thread exit notification from main thread");
    m_logger.WriteLog(LogLevel::Info, "[CBLSharedMemImpl] Busylight shared mem process thread end");
}

std::optional<CBLSharedMemImpl::Records> CBLSharedMemImpl::TryVisit() {
    try {
        if (m_BLSharedMemLock.AcquireBLLock()) {
            m_bRefused = false;
            // Waiters in other processes judge this holder by the time, so it is written before
            // the work starts.
            m_pSharedMemTable->lockTime = Now();
            return PerformBLSharedMemTask(false);
        }
        // One refusal proves nothing: on a new or idle table the time is old until a live holder has written it.
        if (std::exchange(m_bRefused, true) &&
            CBLSharedMemLock::ShouldResetBLSharedMemLock(m_pSharedMemTable->lockTime)) {
            return RecoverAndVisit();
        }
    } catch (const telk::interprocess::Error& error) {
        // An error costs this one visit; the thread tries again in the next period.
        m_logger.WriteLog(LogLevel::Error, std::string("Exception in BLSharedMemProcessThread: ") + error.what());
    }
    return std::nullopt;
}

// One process at a time recovers, unless that one seems to have died as well.
std::optional<CBLSharedMemImpl::Records> CBLSharedMemImpl::RecoverAndVisit() {
    auto& table = *m_pSharedMemTable;
    const Stamp now = Now();
    std::uint8_t clear = 0;
    // The exchange from 0 to 1 succeeds in one process only. The others leave while the start time
    // is at most 2000 ms old, and go on past that.
    if (table.recoveryFlag.compare_exchange_strong(clear, 1)) {
        table.recoveryStartTime = now;
    } else if (Age(table.recoveryStartTime, now) <= kBLRecoveryAbandonedAfter.count()) {
        return std::nullopt;
    }

    // Created after the early return, so a process that backs off does not clear the flag of the
    // one at work. It runs after the visit below has released the mutex.
    const telk::ScopeExit endRecovery([&table] { table.recoveryFlag = 0; });
    // On failure m_bRefused stays true, so the next refusal judges the lock time at once.
    if (!m_BLSharedMemLock.ReintializeBLSharedMemLock()) {
        return std::nullopt;
    }
    m_bRefused = false;
    // Without a fresh time, waiters would still see the old one and take the new mutex for
    // abandoned too.
    table.lockTime = now;
    return PerformBLSharedMemTask(true);
}

// Releases the named mutex through a scope guard, so that a throw releases it too.
std::optional<CBLSharedMemImpl::Records> CBLSharedMemImpl::PerformBLSharedMemTask(bool forceNotify) {
    const telk::HeldLock<CBLSharedMemLock, &CBLSharedMemLock::ReleaseBLLock> held(m_BLSharedMemLock);
    const Stamp now = Now();
    // Refreshing comes before expiry: a process that was suspended for 3000 ms renews its own slot
    // first and does not free it as expired. Both steps run at each visit, whatever the first
    // returns.
    const bool published = UpdateBLStateInfoToSharedMem(now);
    const bool expired = FreeExpiredSlots(*m_pSharedMemTable, now);
    if (!published && !expired && !forceNotify) {
        return std::nullopt;
    }
    return RecordsInUse(*m_pSharedMemTable);
}

bool CBLSharedMemImpl::UpdateBLStateInfoToSharedMem(Stamp now) {
    const telk::MutexLock lock(m_recordMutex);
    const std::string name = m_localRecord.softphoneName.Get();
    // True until SetBLStateInfo has accepted a record. The visit takes no slot then, but still
    // frees expired ones.
    if (name.empty()) {
        m_logger.WriteLog(LogLevel::Error, "Softphone name can't be empty....");
        return false;
    }
    auto* const slot = FindSlot(*m_pSharedMemTable, name);
    if (slot == nullptr) {
        m_logger.WriteLog(
            LogLevel::Error,
            "[CBLSharedMemImpl] Can't update BL state into shared mem since shared mememory structure slot is full.");
        // m_bRecordChanged stays set, so the record is written at a later visit that finds a slot.
        return false;
    }

    // Renewed without news too, since this is what keeps the record from expiring.
    slot->refreshTime = now;
    if (!m_bRecordChanged) {
        return false;
    }
    slot->imNotification = m_localRecord.imNotification;
    slot->presentingContent = m_localRecord.presentingContent;
    slot->softphoneName = m_localRecord.softphoneName;
    slot->presence = m_localRecord.presence;
    slot->callState = m_localRecord.callState;
    slot->presenceChangedTime = m_localRecord.presenceChangedTime;
    // A logout stores 0 here and still counts as news, so the callback gets the remaining records.
    slot->inUse = m_localRecord.inUse.load();
    // Cleared under m_recordMutex, so a record set after this copy raises the flag again and is
    // not lost.
    m_bRecordChanged = false;
    return true;
}

}  // namespace telk_sdk::busylight::internal
