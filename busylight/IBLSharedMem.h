#pragma once

#include "busylight/BLStateInfo.h"

namespace telk_sdk::busylight::internal {

// This process's place in the table that all instances of the library share. Owned by the controller and called under
// CTaskLock.
class IBLSharedMem {
public:
    virtual ~IBLSharedMem() = default;

    // Makes this the process's one record; the next visit writes it. False when one of its texts is empty or too long.
    virtual bool SetBLStateInfo(const BLStateInfo& record) = 0;
};

}  // namespace telk_sdk::busylight::internal
