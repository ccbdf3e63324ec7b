#pragma once

#include <functional>
#include <memory>

#include "jov/base/hardware_id.h"
#include "jov/seam/os_interface_listener.h"

namespace vorn::jov {

// Says whether an identity is of interest. An empty filter lets everything pass.
using interface_filter_t = std::function<bool(const hardware_id_t&)>;

// Finds the interfaces of devices through one service of the operating system. The device enumerator owns it, and
// starts, stops and scans from one thread at a time.
class OSInterfaceEnumerator {
public:
    virtual ~OSInterfaceEnumerator() = default;

    // Lets the platform skip devices that nobody wants. It may still report interfaces that fail the filter.
    virtual void set_filter(const interface_filter_t& filter) = 0;

    // Reports the interfaces present and every later change, on a thread of its own. The listener is held weakly.
    virtual void start(const std::shared_ptr<OsInterfaceListener>& listener) = 0;

    // Returns when that thread has ended. The enumerator can be started again.
    virtual void stop() = 0;

    // Reports the interfaces present, on the calling thread.
    virtual void enumerate_interfaces(const std::shared_ptr<OsInterfaceListener>& listener) = 0;

protected:
    // Begins discovery, on the enumeration thread.
    virtual void start_enum() = 0;

    // Undoes start_enum() as the thread ends, also when that failed half way.
    virtual void stop_enum() = 0;

    // Reports every present interface once, on the calling thread.
    virtual void enumerate() = 0;

    // The enumeration thread's loop between start_enum() and stop_enum(). Returns when the thread is asked to stop.
    virtual void track_interfaces() = 0;
};

}  // namespace vorn::jov
