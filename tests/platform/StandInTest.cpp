/*
 * Exercises a simulated CoreFoundation and IOKit through the platform's own C calls: a test
 * describes a device, plugs it in through a Connection, then looks it up, opens clients and runs
 * loops as a program would. The helpers at the top find a service and turn it into a USB or HID
 * client. Most of the tests end by expecting LiveObjects() to be empty, so the references they
 * took have to be released by then. Work that needs a run loop is mostly done on a thread that is
 * joined first, because a thread's loop counts as a living object until the thread ends.
 */
#include <atomic>
#include <future>
#include <memory>
#include <thread>
#include <utility>

#include <IOKit/IOCFPlugIn.h>
#include <IOKit/usb/IOUSBLib.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include "platform/control/Connection.h"
#include "platform/control/Inspection.h"
#include "tests/support/Journal.h"
#include "tests/support/Threads.h"
#include "tests/support/Wait.h"

// What the tests above rely on to catch the library's mistakes.
namespace telk::standin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Counts what is left in the iterator and releases each object on the way, so two waiting devices
// give 2 and an empty iterator gives 0. For a notification's iterator this has a second effect:
// reaching the end arms the next notification. The iterator itself stays the caller's to release.
int Drain(io_iterator_t iterator) {
    int count = 0;
    // The handle is declared in the loop's condition, so the null object that marks the end stops
    // the loop before anything is released or counted.
    for (; const io_object_t service = IOIteratorNext(iterator); ++count) {
        IOObjectRelease(service);
    }
    return count;
}

// The first USB device of that class, whose reference the caller owns.
io_service_t FirstUsbDevice(const char* className = kIOUSBDeviceClassName) {
    io_iterator_t iterator = IO_OBJECT_NULL;
    // The look-up consumes the matching dictionary, so nothing is released for it here.
    IOServiceGetMatchingServices(MACH_PORT_NULL, IOServiceMatching(className), &iterator);
    // With no match this is IO_OBJECT_NULL, which callers use to tell that a device is absent. The
    // service has a reference of its own and outlives the iterator.
    const io_service_t service = IOIteratorNext(iterator);
    IOObjectRelease(iterator);
    return service;
}

// A user client of the service, of the version that the id names.
template <typename Table>
Table** Client(io_service_t service, CFUUIDRef pluginType, CFUUIDRef clientType) {
    // A client is reached in two steps: the service gives a plug-in, and the plug-in is asked for
    // the version wanted. The plug-in is a mere go-between and is released before returning, while
    // the client lives on under its own reference, which the caller must release.
    IOCFPlugInInterface** plugin = nullptr;
    // The call demands a place for the score, but nothing here depends on it.
    SInt32 score = 0;
    if (IOCreatePlugInInterfaceForService(service, pluginType, kIOCFPlugInInterfaceID, &plugin, &score) !=
        kIOReturnSuccess) {
        return nullptr;
    }
    // Stays null if the plug-in does not know the id. That pointer is the sole sign of failure, as
    // the query's result is not looked at: a device's plug-in asked for an interface id ends up
    // here with null.
    LPVOID client = nullptr;
    (*plugin)->QueryInterface(plugin, CFUUIDGetUUIDBytes(clientType), &client);
    (*plugin)->Release(plugin);
    return static_cast<Table**>(client);
}

// The table type is the same whichever version is asked for. With an older id a caller may
// therefore use just the entries that the older version has, although the compiler accepts the
// others too.
IOUSBDeviceStruct942** DeviceClient(io_service_t service, CFUUIDRef version) {
    return Client<IOUSBDeviceStruct942>(service, kIOUSBDeviceUserClientTypeID, version);
}

// A client of the newest version for the device's first interface.
IOUSBInterfaceInterface** FirstInterfaceClient(IOUSBDeviceStruct942** usb) {
    IOUSBFindInterfaceRequest any{};
    io_iterator_t interfaces = IO_OBJECT_NULL;
    (*usb)->CreateInterfaceIterator(usb, &any, &interfaces);
    const io_service_t first = IOIteratorNext(interfaces);
    auto** interface =
        Client<IOUSBInterfaceInterface>(first, kIOUSBInterfaceUserClientTypeID, kIOUSBInterfaceInterfaceID942);
    // The client needs neither handle any longer, so the caller has the client alone to release.
    IOObjectRelease(first);
    IOObjectRelease(interfaces);
    return interface;
}

// Describes a USB device with one interface of default values, which gives FirstInterfaceClient
// something to find. The handler answers control requests and may be left empty by tests that send
// none. It is kept and called later, so whatever it captures by reference has to outlive the
// device.
UsbDevice Usb(std::function<IOReturn(const SetupPacket&, Bytes&)> handler = {}) {
    return {.className = kIOUSBDeviceClassName, .interfaces = {{}}, .controlRequest = std::move(handler)};
}

// The first HID interface of the device at location 1, opened.
IOHIDDeviceRef OpenHidDevice() {
    // The path spells out location 1 and HID interface 0, so a device described with those must be
    // plugged in before the call. The caller closes and releases the result.
    const io_registry_entry_t entry = IORegistryEntryFromPath(MACH_PORT_NULL, "IOService:/Simulated/Device@1/Hid@0");
    const IOHIDDeviceRef device = IOHIDDeviceCreate(kCFAllocatorDefault, entry);
    IOObjectRelease(entry);
    IOHIDDeviceOpen(device, 0);
    return device;
}

TEST(StandIn, CountsAnObjectUntilItsLastReferenceGoes) {
    const int value = 7;
    const CFNumberRef number = CFNumberCreate(kCFAllocatorDefault, kCFNumberIntType, &value);
    // The count goes from 1 to 2 and back to 1, so the number has to be alive still when the list
    // is read.
    CFRetain(number);
    CFRelease(number);
    EXPECT_THAT(LiveObjects(), ElementsAre("CFNumber"));
    // The cast silences the compiler, which leaves the check of the object's type to run time.
    // EXPECT_DEATH runs its statement in a child process, so this process goes on with its count
    // unchanged.
    EXPECT_DEATH(CFArrayGetCount(reinterpret_cast<CFArrayRef>(number)), "wrong type");

    CFRelease(number);
    EXPECT_THAT(LiveObjects(), IsEmpty());
    // The pointer is stale on purpose here, and 42 is a handle that this test was never given.
    // Both must end the process rather than pass unnoticed.
    EXPECT_DEATH(CFRelease(number), "no living object");
    EXPECT_DEATH(IOObjectRelease(42), "no living object");
}

TEST(StandIn, KnowsOnlyTheMainPortThatMacOs11Has) {
    // A weakly linked symbol that the running system lacks has a null address. Code has to test
    // the address like this before it reads the value, or it would read through null.
    EXPECT_EQ(&kIOMainPortDefault, nullptr);

    Connection device({.location = 1, .hid = {HidInterface()}});
    device.Plug();
    const std::string path = "IOService:/Simulated/Device@1/Hid@0";
    // This look-up succeeds with the null port, so the failures below are down to the port and not
    // to a wrong path or an absent device.
    const io_registry_entry_t entry = IORegistryEntryFromPath(MACH_PORT_NULL, path.c_str());
    EXPECT_NE(entry, IO_OBJECT_NULL);
    IOObjectRelease(entry);

    const mach_port_t other = 1;
    EXPECT_EQ(IORegistryEntryFromPath(other, path.c_str()), IO_OBJECT_NULL);
    EXPECT_EQ(IONotificationPortCreate(other), nullptr);
    // Starts as null and is checked after the call, which shows that a refused look-up hands out
    // no iterator.
    io_iterator_t iterator = IO_OBJECT_NULL;
    EXPECT_NE(IOServiceGetMatchingServices(other, IOServiceMatching(kIOUSBDeviceClassName), &iterator),
              kIOReturnSuccess);
    EXPECT_EQ(iterator, IO_OBJECT_NULL);
    // Also covers the matching dictionary: the refused look-up has to consume it, or it would be
    // listed here. The device is still plugged in, so being present does not by itself count as a
    // living object.
    EXPECT_THAT(LiveObjects(), IsEmpty());
}

TEST(StandIn, NotifiesOnlyInsideTheRunLoopAndOnlyAfterADrain) {
    // A new thread brings a new run loop with no sources from elsewhere, and takes it away when it
    // ends, before the list of living objects is read.
    std::thread([] {
        Connection first({.location = 1, .usb = Usb()});
        Connection second({.location = 2, .usb = Usb()});
        const IONotificationPortRef port = IONotificationPortCreate(0);
        // The source belongs to the port, so it is not released here and goes when the port is
        // destroyed.
        CFRunLoopAddSource(CFRunLoopGetCurrent(), IONotificationPortGetRunLoopSource(port), kCFRunLoopDefaultMode);
        int calls = 0;
        io_iterator_t iterator = IO_OBJECT_NULL;
        IOServiceAddMatchingNotification(
            port, kIOFirstMatchNotification, IOServiceMatching(kIOUSBDeviceClassName),
            [](void* context, io_iterator_t) { ++*static_cast<int*>(context); }, &calls, &iterator);

        // The notification is registered but its iterator has not been drained, so it is not
        // armed: the arrival is queued in the iterator and the loop has nothing to call. The drain
        // finds that one device and arms the notification.
        first.Plug();
        EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0, true), kCFRunLoopRunTimedOut);
        EXPECT_EQ(Drain(iterator), 1);

        // Plugging in does not call back by itself. The count stays 0 until the loop runs, and
        // then becomes 1.
        second.Plug();
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0, true), kCFRunLoopRunHandledSource);
        EXPECT_EQ(calls, 1);

        // The callback did not drain the iterator, so the notification is disarmed again and this
        // arrival calls nobody. The drain then finds two services: the second device and the first
        // one in its new life.
        first.Unplug();
        first.Plug();
        EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0, true), kCFRunLoopRunTimedOut);
        EXPECT_EQ(Drain(iterator), 2);

        IOObjectRelease(iterator);
        IONotificationPortDestroy(port);
        // Destroying the port took the last source out of the loop, so the run ends at once as
        // finished. Had the source stayed, the loop would have waited up to 1000 seconds.
        EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 1000, true), kCFRunLoopRunFinished);
    }).join();
    EXPECT_THAT(LiveObjects(), IsEmpty());
}

TEST(StandIn, DeliversOnlyOnTheLoopItWasScheduledWithWhichEndsWithItsThread) {
    Connection device({.location = 1, .hid = {HidInterface()}});
    device.Plug();
    const IOHIDManagerRef manager = IOHIDManagerCreate(kCFAllocatorDefault, 0);
    IOHIDManagerSetDeviceMatching(manager, nullptr);
    // Atomic because the callback runs on the loop's thread while other threads read the count.
    std::atomic<int> matched = 0;
    IOHIDManagerRegisterDeviceMatchingCallback(
        manager, [](void* context, IOReturn, void*, IOHIDDeviceRef) { ++*static_cast<std::atomic<int>*>(context); },
        &matched);

    std::thread([&] {
        IOHIDManagerScheduleWithRunLoop(manager, CFRunLoopGetCurrent(), kCFRunLoopDefaultMode);
        // A second thread runs its own loop while the manager is scheduled with the outer one.
        // That loop needs a source, because a loop without any returns kCFRunLoopRunFinished at
        // once, whereas a timeout proves that it ran and had nothing to deliver.
        std::thread([&] {
            CFRunLoopSourceContext context{};
            const CFRunLoopSourceRef own = CFRunLoopSourceCreate(kCFAllocatorDefault, 0, &context);
            CFRunLoopAddSource(CFRunLoopGetCurrent(), own, kCFRunLoopDefaultMode);
            EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0, false), kCFRunLoopRunTimedOut);
            CFRunLoopRemoveSource(CFRunLoopGetCurrent(), own, kCFRunLoopDefaultMode);
            CFRelease(own);
        }).join();
        EXPECT_EQ(matched, 0);
        // A thread's loop is listed as living while the thread is, which is why the final check
        // comes after the join.
        EXPECT_THAT(LiveObjects(), testing::Contains("CFRunLoop"));

        EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0, true), kCFRunLoopRunHandledSource);
        EXPECT_EQ(matched, 1);
        // Leaves a removal and an arrival for this loop, which does not run again before its
        // thread ends. Neither may be delivered later, so the count stays 1.
        device.Unplug();
        device.Plug();
    }).join();

    // The loop ended with its thread and took the manager's schedule with it.
    device.Unplug();
    device.Plug();
    EXPECT_EQ(matched, 1);
    CFRelease(manager);
    EXPECT_THAT(LiveObjects(), IsEmpty());
}

TEST(StandIn, RegistersUsbDevicesUnderTheClassOfMacOs11) {
    Connection device({.location = 1, .usb = Usb()});
    device.Plug();
    // The constant carries the newer name, and a look-up under the older one finds nothing, so
    // both spellings are checked. The null result needs no release.
    EXPECT_STREQ(kIOUSBDeviceClassName, "IOUSBHostDevice");
    EXPECT_EQ(FirstUsbDevice("IOUSBDevice"), IO_OBJECT_NULL);
    const io_service_t service = FirstUsbDevice();
    EXPECT_NE(service, IO_OBJECT_NULL);
    IOObjectRelease(service);
}

TEST(StandIn, GivesTheOldestUserClientsOnlyTheirEntriesAndLetsAnOldInterfaceClientLeakItsDevice) {
    Connection device({.location = 1, .usb = Usb()});
    device.Plug();
    const io_service_t service = FirstUsbDevice();
    // The name without a version is the oldest one.
    IOUSBDeviceStruct942** newest = DeviceClient(service, kIOUSBDeviceInterfaceID942);
    IOUSBDeviceStruct942** oldest = DeviceClient(service, kIOUSBDeviceInterfaceID);
    ASSERT_NE(newest, nullptr);
    ASSERT_NE(oldest, nullptr);
    // An interface id means nothing to a device's plug-in, so there is no client to release.
    EXPECT_EQ(DeviceClient(service, kIOUSBInterfaceInterfaceID942), nullptr);

    UInt8 index = 0;
    // The same entry is called through both clients: it works in the newest and ends the process
    // in the oldest. The vendor call afterwards shows that the oldest client is otherwise in
    // working order.
    EXPECT_EQ((*newest)->USBGetProductStringIndex(newest, &index), kIOReturnSuccess);
    EXPECT_DEATH((*oldest)->USBGetProductStringIndex(oldest, &index), "lacks");
    UInt16 vendor = 0;
    EXPECT_EQ((*oldest)->GetDeviceVendor(oldest, &vendor), kIOReturnSuccess);
    (*oldest)->Release(oldest);

    // An interface client refers to the interface's device. The newest version lets go of it as it goes, the oldest
    // never does.
    IOUSBFindInterfaceRequest any{};
    io_iterator_t interfaces = IO_OBJECT_NULL;
    (*newest)->CreateInterfaceIterator(newest, &any, &interfaces);
    const io_service_t first = IOIteratorNext(interfaces);
    // The iterator goes here and the device client right after it, before any interface client is
    // made. A reference to the device that remains at the end can then come only from an interface
    // client.
    IOObjectRelease(interfaces);
    (*newest)->Release(newest);
    for (CFUUIDRef version : {kIOUSBInterfaceInterfaceID942, kIOUSBInterfaceInterfaceID}) {
        auto** interface = Client<IOUSBInterfaceInterface>(first, kIOUSBInterfaceUserClientTypeID, version);
        ASSERT_NE(interface, nullptr);
        (*interface)->Release(interface);
    }
    IOObjectRelease(first);
    IOObjectRelease(service);

    // What is left is the device's handle, under its number, which a look-up finds again.
    EXPECT_THAT(LiveObjects(), ElementsAre("io_service_t"));
    const io_service_t again = FirstUsbDevice();
    EXPECT_EQ(again, service);
    // Two releases for one handle: the first matches the look-up just above, the second makes up
    // for the reference that the oldest interface client left behind. Without the second, the list
    // would not become empty.
    IOObjectRelease(again);
    IOObjectRelease(again);
    EXPECT_THAT(LiveObjects(), IsEmpty());
}

TEST(StandIn, RefusesWhatNeedsAnOpenClientOrAPrivilegedProcess) {
    Connection device({.location = 1, .usb = Usb([](const SetupPacket&, Bytes&) { return kIOReturnSuccess; })});
    device.Plug();
    const io_service_t service = FirstUsbDevice();
    IOUSBDeviceStruct942** usb = DeviceClient(service, kIOUSBDeviceInterfaceID942);
    auto** interface = FirstInterfaceClient(usb);

    constexpr UInt32 kRelease = 1U << 29;
    constexpr UInt32 kCapture = 1U << 30;
    // By the USB standard 0x40 marks a vendor request from host to device, and the remaining
    // fields are zero, so no data follows it.
    IOUSBDevRequest request{.bmRequestType = 0x40};
    // A control request passes through a client that has not been opened, while clearing a stall
    // on the same pipe 0 does not. The device client draws the same line between DeviceRequest and
    // SetConfiguration.
    EXPECT_EQ((*interface)->ControlRequest(interface, 0, &request), kIOReturnSuccess);
    EXPECT_EQ((*interface)->ClearPipeStall(interface, 0), kIOReturnNotOpen);
    EXPECT_EQ((*usb)->DeviceRequest(usb, &request), kIOReturnSuccess);
    EXPECT_EQ((*usb)->SetConfiguration(usb, 1), kIOReturnNotOpen);
    EXPECT_EQ((*usb)->USBDeviceReEnumerate(usb, 0), kIOReturnNotOpen);
    // The device is as closed as it was one line earlier, yet the answer differs: with this flag
    // the lack of privilege is reported, not the lack of an open client.
    EXPECT_EQ((*usb)->USBDeviceReEnumerate(usb, kRelease), kIOReturnNotPrivileged);

    // The calls that were refused for want of an open client are repeated after opening and now
    // succeed. Capturing still fails, as opening gives no privilege.
    EXPECT_EQ((*interface)->USBInterfaceOpen(interface), kIOReturnSuccess);
    EXPECT_EQ((*interface)->ClearPipeStall(interface, 0), kIOReturnSuccess);
    EXPECT_EQ((*interface)->USBInterfaceClose(interface), kIOReturnSuccess);
    EXPECT_EQ((*usb)->USBDeviceOpen(usb), kIOReturnSuccess);
    EXPECT_EQ((*usb)->SetConfiguration(usb, 1), kIOReturnSuccess);
    EXPECT_EQ((*usb)->USBDeviceReEnumerate(usb, kCapture), kIOReturnNotPrivileged);
    EXPECT_EQ((*usb)->USBDeviceReEnumerate(usb, 0), kIOReturnSuccess);
    EXPECT_EQ((*usb)->USBDeviceClose(usb), kIOReturnSuccess);

    (*interface)->Release(interface);
    (*usb)->Release(usb);
    IOObjectRelease(service);
    EXPECT_THAT(LiveObjects(), IsEmpty());
}

TEST(StandIn, ReportsThePresentDevicesOnlyToTheFirstScheduleOfAManager) {
    Connection first({.location = 1, .hid = {HidInterface()}});
    Connection second({.location = 2, .hid = {HidInterface()}});
    first.Plug();
    std::thread([&] {
        const IOHIDManagerRef manager = IOHIDManagerCreate(kCFAllocatorDefault, 0);
        IOHIDManagerSetDeviceMatching(manager, nullptr);
        // A plain int will do here, because the callback runs on the thread that reads it.
        int matched = 0;
        IOHIDManagerRegisterDeviceMatchingCallback(
            manager, [](void* context, IOReturn, void*, IOHIDDeviceRef) { ++*static_cast<int*>(context); }, &matched);
        const auto schedule = [&] {
            IOHIDManagerScheduleWithRunLoop(manager, CFRunLoopGetCurrent(), kCFRunLoopDefaultMode);
            // Each pass returns after one handled source, so repeating until the answer is
            // something else delivers all that is pending.
            while (CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0, true) == kCFRunLoopRunHandledSource) {
            }
            IOHIDManagerUnscheduleFromRunLoop(manager, CFRunLoopGetCurrent(), kCFRunLoopDefaultMode);
        };

        schedule();
        EXPECT_EQ(matched, 1);
        // The first device is still present, but it was reported after the first schedule and is
        // not reported again: the count stays 1.
        schedule();
        EXPECT_EQ(matched, 1);
        IOHIDManagerScheduleWithRunLoop(manager, CFRunLoopGetCurrent(), kCFRunLoopDefaultMode);
        // The manager is scheduled for the third time and stays so while the second device
        // arrives. A later schedule is silent about old devices but still hears of new ones, which
        // takes the count to 2.
        second.Plug();
        EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0, true), kCFRunLoopRunHandledSource);
        EXPECT_EQ(matched, 2);
        IOHIDManagerUnscheduleFromRunLoop(manager, CFRunLoopGetCurrent(), kCFRunLoopDefaultMode);
        CFRelease(manager);
    }).join();
    EXPECT_THAT(LiveObjects(), IsEmpty());
}

// A HID manager's list changes only when its loop runs while it is scheduled, and its first schedule takes in the
// devices that are present then.
TEST(StandIn, HearsOfHidDevicesOnlyWhileTheManagerIsScheduledAndItsLoopRuns) {
    // The location is given twice, once for the device and once as a property of its HID
    // interface, because the list below is read through the HID property.
    const auto numbered = [](int location) {
        return DeviceDescription{.location = static_cast<std::uint32_t>(location),
                                 .hid = {{.properties = {{"LocationID", {location}}}}}};
    };
    Connection first(numbered(1));
    Connection second(numbered(2));
    first.Plug();
    std::thread([&] {
        const IOHIDManagerRef manager = IOHIDManagerCreate(kCFAllocatorDefault, 0);
        IOHIDManagerSetDeviceMatching(manager, nullptr);
        // Both callbacks get the same context, each counting in its own field.
        struct Heard {
            int matched = 0;
            int removed = 0;
        } heard;
        IOHIDManagerRegisterDeviceMatchingCallback(
            manager, [](void* context, IOReturn, void*, IOHIDDeviceRef) { ++static_cast<Heard*>(context)->matched; },
            &heard);
        IOHIDManagerRegisterDeviceRemovalCallback(
            manager, [](void* context, IOReturn, void*, IOHIDDeviceRef) { ++static_cast<Heard*>(context)->removed; },
            &heard);
        // The locations of the devices in the manager's list.
        const auto listed = [&] {
            // A set has no order, but each expectation below names a single location, so the order
            // of this list does not matter.
            std::vector<SInt32> locations;
            if (const CFSetRef devices = IOHIDManagerCopyDevices(manager)) {
                // CFSetGetValues fills an array that the caller provides, so the vector must have
                // room for the whole count beforehand.
                std::vector<const void*> values(CFSetGetCount(devices));
                CFSetGetValues(devices, values.data());
                for (const void* device : values) {
                    // The property is borrowed from the device and is not released. It has to be
                    // read before the set goes, as the set is what holds the devices here.
                    const CFTypeRef number = IOHIDDeviceGetProperty(
                        static_cast<IOHIDDeviceRef>(const_cast<void*>(device)), CFSTR("LocationID"));
                    CFNumberGetValue(static_cast<CFNumberRef>(number), kCFNumberSInt32Type, &locations.emplace_back());
                }
                CFRelease(devices);
            }
            return locations;
        };
        const auto run = [] {
            while (CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0, true) == kCFRunLoopRunHandledSource) {
            }
        };
        const auto schedule = [&] {
            IOHIDManagerScheduleWithRunLoop(manager, CFRunLoopGetCurrent(), kCFRunLoopDefaultMode);
        };
        const auto unschedule = [&] {
            IOHIDManagerUnscheduleFromRunLoop(manager, CFRunLoopGetCurrent(), kCFRunLoopDefaultMode);
        };

        // The manager's list was taken when matching was set, with device 1 present. Since then 2
        // has come and 1 has gone, but the list shows 1 until the first schedule, which replaces
        // it with 2 before the loop has even run. The loop then reports device 2 as matched.
        second.Plug();
        first.Unplug();
        EXPECT_THAT(listed(), ElementsAre(1));
        schedule();
        EXPECT_THAT(listed(), ElementsAre(2));
        run();
        EXPECT_EQ(heard.matched, 1);

        // Scheduled but not yet run, so the list lags behind until run(). Then device 1 makes the
        // matches 2, and device 2 makes the first removal: the disappearance of device 1 before
        // the first schedule was not counted.
        first.Plug();
        second.Unplug();
        EXPECT_THAT(listed(), ElementsAre(2));
        run();
        EXPECT_THAT(listed(), ElementsAre(1));
        EXPECT_EQ(heard.matched, 2);
        EXPECT_EQ(heard.removed, 1);

        // What was not delivered when the manager left its loop is lost.
        second.Plug();
        // Drops the waiting arrival of device 2. Device 1 then leaves while nobody listens, and
        // this is not the first schedule, so nothing is taken in afresh. The list still says 1
        // although just device 2 is plugged in, and the counts stay at 2 and 1.
        unschedule();
        first.Unplug();
        schedule();
        run();
        EXPECT_THAT(listed(), ElementsAre(1));
        EXPECT_EQ(heard.matched, 2);
        EXPECT_EQ(heard.removed, 1);
        unschedule();
        CFRelease(manager);
    }).join();
    EXPECT_THAT(LiveObjects(), IsEmpty());
}

// The device answers each transfer, and is pulled out before the answer arrives.
TEST(StandIn, FailsATransferDuringWhichTheDeviceGoes) {
    // The handlers are written before the Connection exists, so they reach it through this
    // pointer, which is set before the first transfer.
    Connection* cable = nullptr;
    int answered = 0;
    const auto unplug = [&] {
        ++answered;
        // Runs inside the device's own handler, so pulling the cable must not wait for that
        // handler to return. The handler then claims success, which shows that the failure the
        // caller sees comes from the device's going.
        cable->Unplug();
        return kIOReturnSuccess;
    };
    HidInterface hid{.setReport = [&](IOHIDReportType, std::uint8_t, const Bytes&) { return unplug(); },
                     .getReport = [&](IOHIDReportType, std::uint8_t, Bytes&) { return unplug(); }};
    Connection device({.location = 1, .usb = Usb([&](const SetupPacket&, Bytes&) { return unplug(); }), .hid = {hid}});
    cable = &device;
    // Each transfer goes to a device that is plugged in again, and to a client of its new services.
    const auto overHid = [&](const std::function<IOReturn(IOHIDDeviceRef)>& transfer) {
        // The transfer before this one left the device unplugged, and a client made then belongs
        // to a service that has gone.
        device.Plug();
        const IOHIDDeviceRef reports = OpenHidDevice();
        const IOReturn result = transfer(reports);
        IOHIDDeviceClose(reports, 0);
        CFRelease(reports);
        return result;
    };

    EXPECT_EQ(overHid([](IOHIDDeviceRef reports) {
                  const std::uint8_t report[2] = {1, 2};
                  return IOHIDDeviceSetReport(reports, kIOHIDReportTypeOutput, 1, report, 2);
              }),
              kIOReturnNotAttached);
    EXPECT_EQ(overHid([](IOHIDDeviceRef reports) {
                  std::uint8_t answer[2] = {};
                  CFIndex length = 2;
                  return IOHIDDeviceGetReport(reports, kIOHIDReportTypeFeature, 1, answer, &length);
              }),
              kIOReturnNotAttached);

    device.Plug();
    const io_service_t service = FirstUsbDevice();
    IOUSBDeviceStruct942** usb = DeviceClient(service, kIOUSBDeviceInterfaceID942);
    IOUSBDevRequest request{.bmRequestType = 0x40};
    // The same event is reported differently here: an aborted request over USB, a device that is
    // not attached over HID. The count of 3 stands for one answer per transfer, so none was
    // skipped or sent twice.
    EXPECT_EQ((*usb)->DeviceRequest(usb, &request), kIOReturnAborted);
    EXPECT_EQ(answered, 3);
    (*usb)->Release(usb);
    IOObjectRelease(service);
    EXPECT_THAT(LiveObjects(), IsEmpty());
}

// Each object has a lock of its own, and none is held while the callback runs: another thread can meanwhile use the
// same manager, its devices and the registry.
TEST(StandIn, HoldsNoLockWhileACallbackRuns) {
    Connection first({.location = 1, .hid = {HidInterface()}});
    Connection second({.location = 2, .hid = {HidInterface()}});
    first.Plug();
    const IOHIDManagerRef manager = IOHIDManagerCreate(kCFAllocatorDefault, 0);
    IOHIDManagerSetDeviceMatching(manager, nullptr);
    // The callback announces that it has been entered, then waits until the test lets it leave.
    // The promise can be fulfilled just once, so the callback must not run a second time: the loop
    // stops after one source, and the later arrival of the second device is not delivered.
    struct Context {
        std::promise<void> entered;
        std::shared_future<void> leave;
    };
    std::promise<void> leave;
    Context context{{}, leave.get_future().share()};
    IOHIDManagerRegisterDeviceMatchingCallback(
        manager,
        [](void* given, IOReturn, void*, IOHIDDeviceRef) {
            auto& inside = *static_cast<Context*>(given);
            inside.entered.set_value();
            inside.leave.wait();
        },
        &context);

    std::thread loop([&] {
        IOHIDManagerScheduleWithRunLoop(manager, CFRunLoopGetCurrent(), kCFRunLoopDefaultMode);
        EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0, true), kCFRunLoopRunHandledSource);
        IOHIDManagerUnscheduleFromRunLoop(manager, CFRunLoopGetCurrent(), kCFRunLoopDefaultMode);
    });
    context.entered.get_future().wait();
    // Works on the registry, on the manager's list and on its callbacks while the matching
    // callback is held up. Were a lock held around the callback, one of these calls would block.
    auto meanwhile = std::async(std::launch::async, [&] {
        second.Plug();
        const CFSetRef devices = IOHIDManagerCopyDevices(manager);
        const CFIndex count = CFSetGetCount(devices);
        CFRelease(devices);
        IOHIDManagerRegisterDeviceRemovalCallback(manager, nullptr, nullptr);
        second.Unplug();
        return count;
    });
    // An expectation and not an assertion: if it fails, the test still goes on to release the
    // callback, so that both threads can end instead of hanging.
    EXPECT_EQ(meanwhile.wait_for(test::kPatience), std::future_status::ready);
    leave.set_value();
    loop.join();
    EXPECT_EQ(meanwhile.get(), 1);  // The second device waits for the loop, which is still in the callback.
    CFRelease(manager);
    EXPECT_THAT(LiveObjects(), IsEmpty());
}

TEST(StandIn, StopsOnlyARunningLoop) {
    CFRunLoopSourceContext context{};
    const CFRunLoopSourceRef source = CFRunLoopSourceCreate(kCFAllocatorDefault, 0, &context);
    std::atomic<CFRunLoopRef> loop = nullptr;
    std::atomic<bool> stopped = false;
    std::thread runner([&] {
        CFRunLoopAddSource(CFRunLoopGetCurrent(), source, kCFRunLoopDefaultMode);
        // The loop is not running yet, so this stop must leave no trace: the next run times out
        // rather than reporting that it was stopped. The source added above keeps that run from
        // ending as finished.
        CFRunLoopStop(CFRunLoopGetCurrent());
        EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0, false), kCFRunLoopRunTimedOut);

        // The other thread may still call stop after this one has ended, so the loop needs a
        // reference of its own. It is taken before the pointer is published and released at the
        // end of the test.
        CFRetain(CFRunLoopGetCurrent());
        loop = CFRunLoopGetCurrent();
        // The minute is a limit for the case that no stop gets through. The run then times out and
        // the flag stays false.
        stopped = CFRunLoopRunInMode(kCFRunLoopDefaultMode, 60, false) == kCFRunLoopRunStopped;
    });
    // The loop is published shortly before it runs, so a first stop may come too early and be
    // ignored. That is why the stop is repeated until the runner reports it.
    EXPECT_TRUE(test::Eventually([&] {
        if (loop != nullptr) {
            CFRunLoopStop(loop);
        }
        return stopped.load();
    }));
    runner.join();

    CFRelease(source);
    CFRelease(loop);
    EXPECT_THAT(LiveObjects(), IsEmpty());
}

// A transfer that waits for its device holds up no other thread's transfer to the same device.
TEST(StandIn, HoldsNoLockWhileADevicesHandlerRuns) {
    std::promise<void> entered;
    std::promise<void> leave;
    const std::shared_future<void> left = leave.get_future().share();
    const auto answer = [&](const SetupPacket& setup, Bytes& /*data*/) {
        // Request 1 is the one that waits, and any other is answered at once. The promise would
        // throw if it were fulfilled twice, so request 1 may be sent once.
        if (setup.request == 1) {
            entered.set_value();
            left.wait();
        }
        return kIOReturnSuccess;
    };
    const HidInterface hid{.setReport = [](IOHIDReportType, std::uint8_t, const Bytes&) { return kIOReturnSuccess; }};
    Connection device({.location = 1, .usb = Usb(answer), .hid = {hid}});
    device.Plug();
    const io_service_t service = FirstUsbDevice();
    IOUSBDeviceStruct942** usb = DeviceClient(service, kIOUSBDeviceInterfaceID942);
    const IOHIDDeviceRef reports = OpenHidDevice();
    // Each call builds its request on its own thread's stack, so the two threads share the client
    // but not the structure.
    const auto request = [&](UInt8 number) {
        IOUSBDevRequest setup{.bmRequestType = 0x40, .bRequest = number};
        return (*usb)->DeviceRequest(usb, &setup);
    };

    auto waiting = std::async(std::launch::async, request, 1);
    entered.get_future().wait();
    // Starts once request 1 is known to be in the handler, and tries both ways to the device:
    // another USB request and a HID report.
    auto meanwhile = std::async(std::launch::async, [&] {
        const std::uint8_t report[1] = {};
        return std::pair(request(2), IOHIDDeviceSetReport(reports, kIOHIDReportTypeOutput, 0, report, 1));
    });
    EXPECT_EQ(meanwhile.wait_for(test::kPatience), std::future_status::ready);
    leave.set_value();
    EXPECT_EQ(waiting.get(), kIOReturnSuccess);
    EXPECT_EQ(meanwhile.get(), std::pair(kIOReturnSuccess, kIOReturnSuccess));

    IOHIDDeviceClose(reports, 0);
    CFRelease(reports);
    (*usb)->Release(usb);
    IOObjectRelease(service);
    EXPECT_THAT(LiveObjects(), IsEmpty());
}

// Destroying the cable pulls it out, which fails the transfer under way, and returns only once the device's handler,
// which may use the device, has returned.
TEST(StandIn, LetsTheHandlerUnderWayReturnBeforeTheCableGoes) {
    std::promise<void> entered;
    std::promise<void> leave;
    const std::shared_future<void> left = leave.get_future().share();
    test::Journal journal;
    const auto answer = [&](const SetupPacket&, Bytes&) {
        entered.set_value();
        left.wait();
        journal.Add("the handler returns");
        return kIOReturnSuccess;
    };
    // Held by pointer so that another thread can destroy it while the transfer is under way.
    auto device = std::make_unique<Connection>(DeviceDescription{.location = 1, .usb = Usb(answer)});
    device->Plug();
    const io_service_t service = FirstUsbDevice();
    IOUSBDeviceStruct942** usb = DeviceClient(service, kIOUSBDeviceInterfaceID942);
    auto transfer = std::async(std::launch::async, [&] {
        IOUSBDevRequest request{.bmRequestType = 0x40};
        return (*usb)->DeviceRequest(usb, &request);
    });
    entered.get_future().wait();

    std::atomic<pid_t> destroyer = 0;
    auto destroyed = std::async(std::launch::async, [&] {
        // Published before the destruction begins, so the test can tell whether this thread has
        // gone to sleep in it. Zero means that it has not started.
        destroyer = gettid();
        device.reset();
        journal.Add("the cable is gone");
    });
    const auto unplugged = [] {
        const io_service_t present = FirstUsbDevice();
        if (present != IO_OBJECT_NULL) {
            IOObjectRelease(present);
        }
        return present == IO_OBJECT_NULL;
    };
    // Waits until the device is out of the registry and the destroying thread sleeps, which means
    // that it is waiting for the handler. Letting the handler go sooner could allow it to return
    // before the destruction began, and the order in the journal would prove nothing.
    EXPECT_TRUE(test::Eventually([&] { return unplugged() && destroyer != 0 && test::IsAsleep(destroyer); }));
    leave.set_value();
    destroyed.get();
    // The handler returned success, but the device had gone by then, so the caller sees an aborted
    // request.
    EXPECT_EQ(transfer.get(), kIOReturnAborted);
    EXPECT_THAT(journal.All(), ElementsAre("the handler returns", "the cable is gone"));

    (*usb)->Release(usb);
    IOObjectRelease(service);
    EXPECT_THAT(LiveObjects(), IsEmpty());
}

// Once a USB device has gone, its clients and those of its interfaces have no connection to their services, and say
// so, until they are closed and released. A HID device keeps its own answer.
TEST(StandIn, AnswersForTheClientsOfAGoneUsbDeviceThatTheyHaveNoConnection) {
    const HidInterface hid{.setReport = [](IOHIDReportType, std::uint8_t, const Bytes&) { return kIOReturnSuccess; }};
    Connection device(
        {.location = 1, .usb = Usb([](const SetupPacket&, Bytes&) { return kIOReturnSuccess; }), .hid = {hid}});
    device.Plug();
    const io_service_t service = FirstUsbDevice();
    IOUSBDeviceStruct942** usb = DeviceClient(service, kIOUSBDeviceInterfaceID942);
    auto** interface = FirstInterfaceClient(usb);
    // Opened before the device goes, so that ClearPipeStall below cannot fail for want of an open
    // client, and so that there is something to close afterwards.
    EXPECT_EQ((*interface)->USBInterfaceOpen(interface), kIOReturnSuccess);
    const IOHIDDeviceRef reports = OpenHidDevice();

    device.Unplug();
    UInt16 vendor = 0;
    UInt8 value = 0;
    IOUSBDevRequest request{.bmRequestType = 0x40};
    EXPECT_EQ((*usb)->GetDeviceVendor(usb, &vendor), kIOReturnNoDevice);
    EXPECT_EQ((*usb)->GetConfiguration(usb, &value), kIOReturnNoDevice);
    EXPECT_EQ((*usb)->DeviceRequest(usb, &request), kIOReturnNoDevice);
    // Opening fails in the same way as the calls that need no open client: the missing connection
    // is what counts, not the client's state.
    EXPECT_EQ((*usb)->USBDeviceOpen(usb), kIOReturnNoDevice);
    EXPECT_EQ((*interface)->ControlRequest(interface, 0, &request), kIOReturnNoDevice);
    EXPECT_EQ((*interface)->ClearPipeStall(interface, 0), kIOReturnNoDevice);
    const std::uint8_t report[1] = {};
    EXPECT_EQ(IOHIDDeviceSetReport(reports, kIOHIDReportTypeOutput, 0, report, 1), kIOReturnNotAttached);

    // Cleaning up still works after the device has gone: the close succeeds, and the releases that
    // follow leave no object behind.
    EXPECT_EQ((*interface)->USBInterfaceClose(interface), kIOReturnSuccess);
    (*interface)->Release(interface);
    IOHIDDeviceClose(reports, 0);
    CFRelease(reports);
    (*usb)->Release(usb);
    IOObjectRelease(service);
    EXPECT_THAT(LiveObjects(), IsEmpty());
}

// A privileged process may hand a device that it has not opened to the system's drivers, and the device comes back as
// a new one, to which the old client has no connection.
TEST(StandIn, ReEnumeratesToReleaseADeviceOnlyForAPrivilegedProcess) {
    constexpr UInt32 kRelease = 1U << 31 | 1U << 29;
    Connection device({.location = 1, .usb = Usb()});
    device.Plug();
    const io_service_t service = FirstUsbDevice();
    IOUSBDeviceStruct942** usb = DeviceClient(service, kIOUSBDeviceInterfaceID942);
    EXPECT_EQ((*usb)->USBDeviceReEnumerate(usb, kRelease), kIOReturnNotPrivileged);
    {
        // The process counts as privileged while this object lives. The block ends that right
        // after the one call that needs it, and the refusal further down shows that nothing of it
        // remains.
        const Privilege privileged;
        EXPECT_EQ((*usb)->USBDeviceReEnumerate(usb, kRelease), kIOReturnSuccess);
    }
    UInt16 vendor = 0;
    EXPECT_EQ((*usb)->GetDeviceVendor(usb, &vendor), kIOReturnNoDevice);

    const io_service_t again = FirstUsbDevice();
    // The old service is still held here, and the device that came back has a different handle. A
    // client for it has to be made from the new service.
    EXPECT_NE(again, service);
    IOUSBDeviceStruct942** other = DeviceClient(again, kIOUSBDeviceInterfaceID942);
    EXPECT_EQ((*other)->USBDeviceReEnumerate(other, kRelease), kIOReturnNotPrivileged);
    (*other)->Release(other);
    IOObjectRelease(again);
    (*usb)->Release(usb);
    IOObjectRelease(service);
    EXPECT_THAT(LiveObjects(), IsEmpty());
}

}  // namespace
}  // namespace telk::standin
