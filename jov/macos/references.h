#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include <CoreFoundation/CoreFoundation.h>
#include <IOKit/IOKitLib.h>

// Helpers around the system's references. An owner takes over the reference that it is given.
namespace vorn::jov::macos {

// The system's own name for this value is missing from macOS 11, where using it crashes.
inline constexpr mach_port_t kDefaultMainPort = 0;

// A return code for a hexadecimal placeholder, which would give a signed number a minus sign.
constexpr std::uint32_t code_bits(std::int32_t code) {
    return static_cast<std::uint32_t>(code);
}

struct cf_releaser_t {
    void operator()(CFTypeRef object) const { CFRelease(object); }
};

// Owns a CoreFoundation reference, as in cf_ptr<CFArrayRef>.
template <typename Reference>
using cf_ptr = std::unique_ptr<std::remove_pointer_t<Reference>, cf_releaser_t>;

// Takes a reference of its own to an object that may be null.
template <typename Reference>
cf_ptr<Reference> retain(Reference object) {
    if (object != nullptr) {
        CFRetain(object);
    }
    return cf_ptr<Reference>(object);
}

struct client_releaser_t {
    template <typename Table>
    void operator()(Table** client) const {
        (*client)->Release(client);
    }
};

// Owns a plug-in or a user client with that function table.
template <typename Table>
using client_ptr = std::unique_ptr<Table*, client_releaser_t>;

// Calls an entry of a client's function table.
template <typename Table, typename Function, typename... Args>
auto call(Table** client, Function Table::*entry, Args... args) {
    return ((*client)->*entry)(client, args...);
}

// Owns a service, an iterator or another IOKit object.
class IoObject {
public:
    IoObject() = default;
    explicit IoObject(io_object_t object) : object_(object) {}
    IoObject(IoObject&& other) noexcept : object_(std::exchange(other.object_, IO_OBJECT_NULL)) {}
    ~IoObject() { reset(); }

    // Takes a reference of its own.
    static IoObject retain(io_object_t object) {
        IOObjectRetain(object);
        return IoObject(object);
    }

    void reset() {
        if (object_ != IO_OBJECT_NULL) {
            IOObjectRelease(std::exchange(object_, IO_OBJECT_NULL));
        }
    }

    // For a call that hands out a new object through a pointer.
    io_object_t* receive() {
        reset();
        return &object_;
    }

    io_object_t get() const { return object_; }
    explicit operator bool() const { return object_ != IO_OBJECT_NULL; }

private:
    io_object_t object_ = IO_OBJECT_NULL;
};

// The value as the type that the id names, or null when it is missing or of another type.
template <typename Reference>
Reference cf_cast(CFTypeRef value, CFTypeID type) {
    return value != nullptr && CFGetTypeID(value) == type ? static_cast<Reference>(value) : nullptr;
}

// The service's path in the IOService plane. Empty when it has none, as after its removal.
inline std::string get_registry_path(io_service_t service) {
    io_string_t path = {};
    return IORegistryEntryGetPath(service, kIOServicePlane, path) == kIOReturnSuccess ? path : "";
}

}  // namespace vorn::jov::macos
