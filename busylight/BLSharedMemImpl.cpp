// Opening the table, and the record that waits for the next visit.
#include "busylight/BLSharedMemImpl.h"

#include <utility>

namespace telk_sdk::busylight::internal {
namespace {

namespace interprocess = telk::interprocess;

}  // namespace

// The logger is kept by reference, here and in the event callback of the lock, so it must outlive
// this object.
CBLSharedMemImpl::CBLSharedMemImpl(IBusyLightLogger& logger, Callback callback, VisitHook afterVisit)
    : m_logger(logger),
      m_fnBLStateCallback(std::move(callback)),
      m_fnAfterVisit(std::move(afterVisit)),
      m_BLSharedMemLock(g_strBLSharedMemLockName, logger),
      m_thread(kBLVisitPeriod) {
    m_logger.WriteLog(LogLevel::Info, "Construct busylight shared mem implementation");
    try {
        // The table is mapped before the thread starts, because a visit dereferences
        // m_pSharedMemTable. An Error from here skips the start.
        OpenOrCreateBLSharedMem();
        m_thread.Start([this] { BLSharedMemProcessThread(); });
    } catch (const interprocess::Error& error) {
        m_logger.WriteLog(LogLevel::Error,
                          std::string("Exception on busylight shared memory open/create:") + error.what());
    }
}

CBLSharedMemImpl::~CBLSharedMemImpl() {
    m_logger.WriteLog(LogLevel::Info, "[CBLSharedMemImpl] destructor start");
    // The visits work through m_pSharedMemTable, which points into the region, so the thread has
    // to end before the region goes.
    m_thread.Stop();
    m_region.reset();
    m_logger.WriteLog(LogLevel::Info, "[CBLSharedMemImpl] destructor end");
}

void CBLSharedMemImpl::OpenOrCreateBLSharedMem() {
    try {
        OpenBLSharedMem();
        return;
    } catch (const interprocess::Error& error) {
        // Only a missing table leads on to creation. Other errors go up to the constructor, which
        // logs them.
        if (!interprocess::IsNotFound(error)) {
            throw;
        }
    }
    try {
        CreateBLSharedMemory();
    } catch (const interprocess::Error& error) {
        if (!interprocess::IsAlreadyThere(error)) {
            throw;
        }
        // Another process created the table between the failed open and the create, so this one
        // joins it. A failure here is not retried.
        OpenBLSharedMem();
    }
}

void CBLSharedMemImpl::OpenBLSharedMem() {
    m_logger.WriteLog(LogLevel::Info, "Open shared memory for busylight");
    m_region = interprocess::CSharedRegion::Open(g_strBLSharedMemName);
    MapBLSharedMem(false);
}

void CBLSharedMemImpl::CreateBLSharedMemory() {
    m_logger.WriteLog(LogLevel::Info, "Create shared memory for busylight");
    m_region = interprocess::CSharedRegion::Create(g_strBLSharedMemName, kBLPermissions);
    MapBLSharedMem(true);
}

// A new region is all zeros already. Clearing it here could wipe the record of a process that has opened it meanwhile.
void CBLSharedMemImpl::MapBLSharedMem(bool created) {
    m_logger.WriteLog(LogLevel::Info, std::string("Busylight shared mem: ") + (created ? "Created" : "Opened"));
    m_pSharedMemTable = m_region->Map<stBLSharedMemTable>();
}

// Only fills m_localRecord; the table thread copies it out later. All texts are checked before
// anything is stored, so a refused record leaves the earlier one whole.
bool CBLSharedMemImpl::SetBLStateInfo(const BLStateInfo& record) {
    if (!CheckLength(record.softphoneName, "Softphone name can't be empty or can't be more than MAX_STRING_SIZE: ") ||
        !CheckLength(record.callState, "Call state can't be empty or can't be more than MAX_STRING_SIZE: ") ||
        !CheckLength(record.presence, "Presence state can't be empty or can't be more than MAX_STRING_SIZE: ")) {
        return false;
    }

    const telk::MutexLock lock(m_recordMutex);
    const auto earlierPresence = m_localRecord.presence;
    m_localRecord.softphoneName.Set(record.softphoneName);
    m_localRecord.presence.Set(record.presence);
    m_localRecord.callState.Set(record.callState);
    // Set zero-fills the field, so equal texts have equal bytes to the end. A new call state under
    // the same presence therefore keeps the old time, while the first record always gets one, as
    // its presence is not empty.
    if (m_localRecord.presence.bytes != earlierPresence.bytes) {
        m_localRecord.presenceChangedTime = interprocess::Now();
    }
    m_localRecord.imNotification = record.imNotification ? 1 : 0;
    m_localRecord.presentingContent = record.presentingContent ? 1 : 0;
    m_localRecord.inUse = record.active ? 1 : 0;
    // Set even when nothing differs, so the next visit that finds a slot writes the record and
    // delivers the table.
    m_bRecordChanged = true;
    return true;
}

bool CBLSharedMemImpl::CheckLength(const std::string& text, const char* complaint) const {
    // 31 characters pass and 32 do not, which leaves room for a terminator in the 32-byte field.
    // Set would cut a longer text silently, and two long names could then claim one slot.
    const bool fits = !text.empty() && text.size() <= stBLSharedMemText::kMaxLength;
    if (!fits) {
        m_logger.WriteLog(LogLevel::Error, complaint + std::to_string(text.size()));
    }
    return fits;
}

}  // namespace telk_sdk::busylight::internal
