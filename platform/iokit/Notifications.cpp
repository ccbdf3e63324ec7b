/*
 * Finds USB devices by class name for a client, either once or with a callback when one arrives or
 * leaves. The class name travels in a matching dictionary, which the call that receives it uses
 * up. A one-off query copies the present matches into an iterator, while a notification is an
 * iterator that also watches the registry and queues later matches. Its callback is posted to the
 * source of the notification port, so the client has to drain the iterator once before it can be
 * called.
 */
#include <algorithm>
#include <iterator>

#include "platform/corefoundation/RunLoop.h"
#include "platform/corefoundation/Values.h"
#include "platform/iokit/Handles.h"

namespace telk::standin {
namespace {

constexpr char kClassKey[] = "IOProviderClass";

// USB devices are the only services that can be matched by class.
bool Matches(const std::string& className, const Service& service) {
    // The kind is checked first because a port without a USB device has no USB description to
    // dereference.
    return service.kind == Service::Kind::UsbDevice && service.port->description.usb->className == className;
}

// Called with the registry's lock held, which guards the list that is copied.
std::vector<ServicePtr> PresentMatches(const std::string& className) {
    std::vector<ServicePtr> matches;
    std::copy_if(PresentServices().begin(), PresentServices().end(), std::back_inserter(matches),
                 [&](const ServicePtr& service) { return Matches(className, *service); });
    return matches;
}

// Takes over the caller's reference to the dictionary, which the caller must not use afterwards.
// The name is returned as a copy because that reference goes when the function ends.
std::string ConsumeClassName(CFDictionaryRef matching) {
    const auto dictionary = Ref<Dictionary>::Adopt(&As<Dictionary>(matching));
    return As<String>(dictionary->content[kClassKey].Get()).content;
}

struct NotificationPort final : Object {
    NotificationPort() : Object("IONotificationPort") {}
    // Notifications hold references of their own to the source, so it can outlive the port and is
    // invalidated here.
    ~NotificationPort() override { source->Invalidate(); }

    const Ref<Source> source = Ref<Source>::Adopt(new Source);
};

// Calls back once when it gets something to deliver, and then not again until it has been drained.
class Notification final : public Iterator, private Watcher {
public:
    Notification(Source& source, bool ofArrivals, const std::string& className, IOServiceMatchingCallback callback,
                 void* context)
        : Iterator(ofArrivals ? PresentMatches(className) : std::vector<ServicePtr>()),
          m_source(source),
          m_ofArrivals(ofArrivals),
          m_className(className),
          m_callback(callback),
          m_context(context) {
        // The list taken above and this registration belong under one hold of the registry's lock,
        // which the creator takes. Otherwise a device that arrived between the two would be
        // missed.
        Watch();
    }

    ~Notification() override { Unwatch(); }

    io_object_t Next() override {
        {
            const Guard guard(m_mutex);
            // Arms on the call that finds the list empty. With two services queued, the first two
            // calls leave it unarmed and the third arms it, so a client that stops early gets no
            // further callback.
            m_armed = m_services.empty();
        }
        return Iterator::Next();
    }

private:
    void Arrived(const ServicePtr& service) override {
        if (m_ofArrivals) {
            Add(service);
        }
    }

    void Left(const ServicePtr& service) override {
        if (!m_ofArrivals) {
            Add(service);
        }
    }

    void Add(const ServicePtr& service) {
        if (!Matches(m_className, *service)) {
            return;
        }
        const Guard guard(m_mutex);
        m_services.push_back(service);
        // If three services come before the client drains the iterator, the first posts the
        // callback and the other two just join the list.
        if (std::exchange(m_armed, false)) {
            // Captures the number and not the object, since the client may release the iterator
            // before the loop runs. The lookup then finds nothing and the callback is skipped.
            m_source->Post([number = Number(), callback = m_callback, context = m_context] {
                if (Find(number) != nullptr) {
                    callback(context, number);
                }
            });
        }
    }

    const Ref<Source> m_source;
    const bool m_ofArrivals;
    const std::string m_className;
    const IOServiceMatchingCallback m_callback;
    void* const m_context;
    // Starts false even for departures, whose list is empty at first, so both kinds need a first
    // drain.
    bool m_armed = false;  // Guarded by m_mutex.
};

}  // namespace
}  // namespace telk::standin

using namespace telk::standin;

IONotificationPortRef IONotificationPortCreate(mach_port_t mainPort) {
    if (Intercept(__func__) || mainPort != MACH_PORT_NULL) {
        return nullptr;
    }
    return ToClient<IONotificationPortRef>(new NotificationPort);
}

void IONotificationPortDestroy(IONotificationPortRef port) {
    As<NotificationPort>(port).Release();
}

CFRunLoopSourceRef IONotificationPortGetRunLoopSource(IONotificationPortRef port) {
    return Intercept(__func__) ? nullptr : ToClient<CFRunLoopSourceRef>(As<NotificationPort>(port).source.Get());
}

CFMutableDictionaryRef IOServiceMatching(const char* className) {
    return ToClient<CFMutableDictionaryRef>(MakeValue({Properties{{kClassKey, {className}}}}).Detach());
}

kern_return_t IOServiceGetMatchingServices(mach_port_t mainPort, CFDictionaryRef matching, io_iterator_t* iterator) {
    // Comes before the checks, so that the caller's reference is used up whatever the call
    // returns.
    const std::string className = ConsumeClassName(matching);
    if (const auto failure = Intercept(__func__)) {
        return *failure;
    }
    if (mainPort != MACH_PORT_NULL) {
        return MACH_SEND_INVALID_DEST;
    }
    const RegistryLock lock;
    *iterator = Handle::HandOver(new Iterator(PresentMatches(className)));
    return kIOReturnSuccess;
}

kern_return_t IOServiceAddMatchingNotification(IONotificationPortRef port, const io_name_t type,
                                               CFDictionaryRef matching, IOServiceMatchingCallback callback,
                                               void* context, io_iterator_t* iterator) {
    const std::string className = ConsumeClassName(matching);
    if (const auto failure = Intercept(__func__)) {
        return *failure;
    }
    const bool ofArrivals = std::string_view(type) == kIOFirstMatchNotification;
    if (!ofArrivals && std::string_view(type) != kIOTerminatedNotification) {
        return kIOReturnUnsupported;
    }
    const RegistryLock lock;
    Source& source = *As<NotificationPort>(port).source;
    *iterator = Handle::HandOver(new Notification(source, ofArrivals, className, callback, context));
    return kIOReturnSuccess;
}
