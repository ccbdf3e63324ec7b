#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "busylight/BLSharedMemLayout.h"
#include "busylight/BLSharedMemLock.h"
#include "busylight/IBLSharedMem.h"
#include "busylight/IBusyLightLogger.h"
#include "interprocess/PeriodicThread.h"
#include "interprocess/SharedRegion.h"
#include "util/Mutex.h"

namespace telk_sdk::busylight::internal {

// Keeps this process's record alive in the shared table, on a thread that visits the table at a fixed pace.
//
// Owned by the controller, which calls it from one thread at a time. The table and its mutex are never removed, and a
// record that is left behind expires at another process's visit.
class CBLSharedMemImpl final : public IBLSharedMem {
public:
    using Records = std::vector<BLStateInfo>;
    // Takes the records in use, on the table thread and with no lock held. Called when this process's record has
    // changed, when a visit finds an expired record and after a recovery; not for the changes of other processes.
    using Callback = std::function<void(const Records& records)>;
    // Runs on the table thread after each visit, whether the visit had the table or not, for an owner that keeps pace
    // with the visits.
    using VisitHook = std::function<void()>;

    // When the table can be neither opened nor created, the object still takes records but never delivers any.
    CBLSharedMemImpl(IBusyLightLogger& logger, Callback callback, VisitHook afterVisit = {});
    ~CBLSharedMemImpl() override;

    bool SetBLStateInfo(const BLStateInfo& record) override;

private:
    // BLSharedMemImpl.cpp
    void OpenOrCreateBLSharedMem();
    void OpenBLSharedMem();
    void CreateBLSharedMemory();
    void MapBLSharedMem(bool created);
    bool CheckLength(const std::string& text, const char* complaint) const;

    // BLSharedMemVisit.cpp. Those that return records return nothing when there is nothing to deliver.
    void BLSharedMemProcessThread();
    std::optional<Records> TryVisit();
    std::optional<Records> RecoverAndVisit();
    std::optional<Records> PerformBLSharedMemTask(bool forceNotify) RELEASE(m_BLSharedMemLock);
    // True when it wrote news, not only a sign of life.
    bool UpdateBLStateInfoToSharedMem(Stamp now);

    IBusyLightLogger& m_logger;
    const Callback m_fnBLStateCallback;
    const VisitHook m_fnAfterVisit;
    CBLSharedMemLock m_BLSharedMemLock;
    std::optional<telk::interprocess::CSharedRegion> m_region;
    stBLSharedMemTable* m_pSharedMemTable = nullptr;  // Null when the table is not available.
    bool m_bRefused = false;  // The last attempt did not get the named mutex. The visiting thread's own.

    telk::Mutex m_recordMutex;  // Taken inside the named mutex, never around it.
    stBLSharedMemRecord m_localRecord GUARDED_BY(m_recordMutex){};
    bool m_bRecordChanged GUARDED_BY(m_recordMutex) = false;

    telk::interprocess::CPeriodicThread m_thread;
};

}  // namespace telk_sdk::busylight::internal
