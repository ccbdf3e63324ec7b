#pragma once

#include <IOKit/usb/IOUSBLib.h>

#include "platform/iokit/Handles.h"

namespace telk::standin {

// A plug-in or a user client of one service.
class UserClient final : public Object {
public:
    // The caller gets the one reference, as a pointer to the pointer to the function table. The client holds a
    // reference to its service's handle, and a client of an interface one to the handle of the interface's device,
    // which a client of an old version never gives back.
    static void* Create(const char* type, const void* table, const ServicePtr& service, bool oldVersion = false);
    // The living client behind the first argument of a table's function.
    static UserClient& From(void* self);
    // The Release entry of every table.
    static ULONG ReleaseEntry(void* self);

    ~UserClient() override;

    // Guards what the client keeps: whether it is open, and its descriptors.
    [[nodiscard]] Guard Lock() { return Guard(m_mutex); }

    // Only one client of a service can be open at a time. These are called with the client's lock held.
    IOReturn Open();
    IOReturn Close();
    bool IsOpen() const { return m_open; }

    const ServicePtr service;
    std::vector<Bytes> descriptors;  // What GetConfigurationDescriptorPtr has pointed to. Guarded by Lock().

private:
    UserClient(const char* type, const void* table, ServicePtr served, bool oldVersion);

    const void* m_table;
    const bool m_oldVersion;
    const Ref<ServiceHandle> m_serviceReference;
    Ref<ServiceHandle> m_deviceReference;  // Only a client of an interface has one.
    Mutex m_mutex;
    bool m_open = false;  // Guarded by m_mutex.
};

// The function tables. Version 100 of the device's lacks the entries that came later.
extern const IOUSBDeviceStruct942 kUsbDeviceTable;
extern const IOUSBDeviceStruct942 kUsbDeviceTable100;
extern const IOUSBInterfaceInterface kUsbInterfaceTable;

}  // namespace telk::standin
