/*
 * Implements the plug-in step of IOKit's USB access: IOCreatePlugInInterfaceForService makes a
 * plug-in for a service, and the plug-in's QueryInterface makes a device or interface client for
 * that same service. A caller knows a client by the address of its m_table member, and a
 * process-wide table maps that address back to the object from construction until destruction.
 * Open and Close manage an exclusive claim that the clients of one service share through
 * service->claimed, so they take the port's lock on top of the client's own.
 */
#include "platform/iokit/UserClient.h"

#include <cstring>
#include <unordered_map>

#include "util/NoDestructor.h"

namespace telk::standin {
namespace {

// By the address that their owners hold.
struct ClientTable {
    std::shared_mutex mutex;
    std::unordered_map<const void*, UserClient*> clients;  // Guarded by mutex.
};

ClientTable& Clients() {
    static NoDestructor<ClientTable> table;
    return *table;
}

HRESULT QueryInterface(void* self, REFIID id, LPVOID* client) {
    *client = nullptr;
    if (const auto failure = Intercept(__func__)) {
        return *failure;
    }
    const ServicePtr& service = UserClient::From(self).service;
    const bool isDevice = service->kind == Service::Kind::UsbDevice;
    const auto asks = [&](CFUUIDRef offered) {
        const CFUUIDBytes bytes = CFUUIDGetUUIDBytes(offered);
        return std::memcmp(&id, &bytes, sizeof id) == 0;
    };
    // A device asked for ID100 gets kUsbDeviceTable100, and one asked for ID942 gets
    // kUsbDeviceTable. An interface gets kUsbInterfaceTable for either ID; there the version only
    // decides what the destructor does with the device reference. Any other ID leaves *client
    // null.
    const bool oldVersion = asks(isDevice ? kIOUSBDeviceInterfaceID100 : kIOUSBInterfaceInterfaceID100);
    if (!oldVersion && !asks(isDevice ? kIOUSBDeviceInterfaceID942 : kIOUSBInterfaceInterfaceID942)) {
        return E_NOINTERFACE;
    }
    const void* table = isDevice ? (oldVersion ? &kUsbDeviceTable100 : &kUsbDeviceTable)
                                 : static_cast<const void*>(&kUsbInterfaceTable);
    *client =
        UserClient::Create(isDevice ? "IOUSBDeviceInterface" : "IOUSBInterfaceInterface", table, service, oldVersion);
    return S_OK;
}

constexpr IOCFPlugInInterface kPlugInTable{QueryInterface, UserClient::ReleaseEntry};

}  // namespace

UserClient::UserClient(const char* type, const void* table, ServicePtr served, bool oldVersion)
    : Object(type),
      service(std::move(served)),
      m_table(table),
      m_oldVersion(oldVersion),
      m_serviceReference(ServiceHandle::For(service)) {
    // A plug-in for an interface service has a different table, so it takes no reference to the
    // parent device.
    if (table == &kUsbInterfaceTable) {
        m_deviceReference = ServiceHandle::For(service->parent);
    }
    const std::unique_lock lock(Clients().mutex);
    Clients().clients.emplace(&m_table, this);
}

UserClient::~UserClient() {
    if (m_open) {
        Misuse("a user client that is released while it is open");
    }
    {
        const std::unique_lock lock(Clients().mutex);
        Clients().clients.erase(&m_table);
    }
    // An old version leaves the reference to the device behind, as macOS's interface clients before version 245 do.
    if (m_oldVersion) {
        m_deviceReference.Detach();
    }
}

void* UserClient::Create(const char* type, const void* table, const ServicePtr& service, bool oldVersion) {
    return &(new UserClient(type, table, service, oldVersion))->m_table;
}

UserClient& UserClient::From(void* self) {
    // The lock covers the lookup alone, so the caller's own reference has to keep the client alive
    // during the call. The dereference below relies on Misuse not returning.
    const std::shared_lock lock(Clients().mutex);
    const auto found = Clients().clients.find(self);
    if (found == Clients().clients.end()) {
        Misuse("a call through no living user client");
    }
    return *found->second;
}

ULONG UserClient::ReleaseEntry(void* self) {
    return From(self).Release();
}

IOReturn UserClient::Open() {
    const Guard port = service->port->Lock();
    // A client that is already open passes and succeeds again. Opens are not counted, so a single
    // Close gives up the claim.
    if (!m_open && service->claimed) {
        return kIOReturnExclusiveAccess;
    }
    m_open = service->claimed = true;
    return kIOReturnSuccess;
}

IOReturn UserClient::Close() {
    // Without this check, a client that never opened the service would clear a claim held by
    // another.
    if (!m_open) {
        return kIOReturnNotOpen;
    }
    const Guard port = service->port->Lock();
    m_open = service->claimed = false;
    return kIOReturnSuccess;
}

}  // namespace telk::standin

using namespace telk::standin;

kern_return_t IOCreatePlugInInterfaceForService(io_service_t service, CFUUIDRef pluginType, CFUUIDRef interfaceType,
                                                IOCFPlugInInterface*** plugin, SInt32* score) {
    if (const auto failure = Intercept(__func__)) {
        return *failure;
    }
    const ServicePtr& named = Handle::Get<ServiceHandle>(service).service;
    const bool offered = (named->kind == Service::Kind::UsbDevice && pluginType == kIOUSBDeviceUserClientTypeID) ||
                         (named->kind == Service::Kind::UsbInterface && pluginType == kIOUSBInterfaceUserClientTypeID);
    // Tested before presence, so a wrong type on a detached service yields kIOReturnUnsupported.
    // The failure returns leave plugin and score unwritten.
    if (!offered || interfaceType != kIOCFPlugInInterfaceID) {
        return kIOReturnUnsupported;
    }
    if (!named->present) {
        return kIOReturnNotAttached;
    }
    *plugin = static_cast<IOCFPlugInInterface**>(UserClient::Create("IOCFPlugInInterface", &kPlugInTable, named));
    *score = 0;
    return kIOReturnSuccess;
}
