#pragma once

#include <memory>
#include <string>

#include "jov/seam/os_interface.h"
#include "jov/seam/os_notification.h"

namespace vorn::jov {

// Hears what an OS enumerator finds. It is called on that enumerator's thread, or on the caller of a single scan, and
// holds up discovery for as long as it runs.
class OsInterfaceListener {
public:
    virtual ~OsInterfaceListener() = default;

    virtual void interface_added(std::unique_ptr<os_interface_t> os_interface) = 0;

    // The id is that of os_interface_t::get_id(). It may name an interface that was never reported.
    virtual void interface_removed(const std::string& id) = 0;

    // Every interface that stands for the nested enumerator of this name is gone.
    virtual void enumerator_removed(const std::string& name) = 0;

    virtual void os_notification(const os_notification_t& notification) = 0;
};

}  // namespace vorn::jov
