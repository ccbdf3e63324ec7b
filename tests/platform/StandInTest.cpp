#include <atomic>
#include <thread>

#include <IOKit/usb/IOUSBLib.h>

#include <gmock/gmock.h>

#include "platform/control/Connection.h"
#include "platform/control/Inspection.h"
#include "tests/support/Wait.h"

// What the tests above rely on to catch the library's mistakes.
namespace telk::standin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

int Drain(io_iterator_t iterator) {
    int count = 0;
    for (; const io_object_t service = IOIteratorNext(iterator); ++count) {
        IOObjectRelease(service);
    }
    return count;
}

TEST(StandIn, CountsAnObjectUntilItsLastReferenceGoes) {
    const int value = 7;
    const CFNumberRef number = CFNumberCreate(kCFAllocatorDefault, kCFNumberIntType, &value);
    CFRetain(number);
    CFRelease(number);
    EXPECT_THAT(LiveObjects(), ElementsAre("CFNumber"));
    EXPECT_DEATH(CFArrayGetCount(reinterpret_cast<CFArrayRef>(number)), "wrong type");

    CFRelease(number);
    EXPECT_THAT(LiveObjects(), IsEmpty());
    EXPECT_DEATH(CFRelease(number), "no living object");
    EXPECT_DEATH(IOObjectRelease(42), "no living object");
}

TEST(StandIn, KnowsOnlyTheMainPortThatMacOs11Has) {
    EXPECT_EQ(&kIOMainPortDefault, nullptr);

    Connection device({.location = 1, .hid = {HidInterface()}});
    device.Plug();
    const std::string path = "IOService:/Simulated/Device@1/Hid@0";
    const io_registry_entry_t entry = IORegistryEntryFromPath(MACH_PORT_NULL, path.c_str());
    EXPECT_NE(entry, IO_OBJECT_NULL);
    IOObjectRelease(entry);

    const mach_port_t other = 1;
    EXPECT_EQ(IORegistryEntryFromPath(other, path.c_str()), IO_OBJECT_NULL);
    EXPECT_EQ(IONotificationPortCreate(other), nullptr);
    io_iterator_t iterator = IO_OBJECT_NULL;
    EXPECT_NE(IOServiceGetMatchingServices(other, IOServiceMatching(kIOUSBDeviceClassName), &iterator),
              kIOReturnSuccess);
    EXPECT_EQ(iterator, IO_OBJECT_NULL);
    EXPECT_THAT(LiveObjects(), IsEmpty());
}

TEST(StandIn, NotifiesOnlyInsideTheRunLoopAndOnlyAfterADrain) {
    std::thread([] {
        Connection first({.location = 1, .usb = UsbDevice()});
        Connection second({.location = 2, .usb = UsbDevice()});
        const IONotificationPortRef port = IONotificationPortCreate(0);
        CFRunLoopAddSource(CFRunLoopGetCurrent(), IONotificationPortGetRunLoopSource(port), kCFRunLoopDefaultMode);
        int calls = 0;
        io_iterator_t iterator = IO_OBJECT_NULL;
        IOServiceAddMatchingNotification(
            port, kIOFirstMatchNotification, IOServiceMatching(kIOUSBDeviceClassName),
            [](void* context, io_iterator_t) { ++*static_cast<int*>(context); }, &calls, &iterator);

        first.Plug();
        EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0, true), kCFRunLoopRunTimedOut);
        EXPECT_EQ(Drain(iterator), 1);

        second.Plug();
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0, true), kCFRunLoopRunHandledSource);
        EXPECT_EQ(calls, 1);

        first.Unplug();
        first.Plug();
        EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0, true), kCFRunLoopRunTimedOut);
        EXPECT_EQ(Drain(iterator), 2);

        IOObjectRelease(iterator);
        IONotificationPortDestroy(port);
        EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 1000, true), kCFRunLoopRunFinished);
    }).join();
    EXPECT_THAT(LiveObjects(), IsEmpty());
}

TEST(StandIn, DeliversOnlyOnTheLoopItWasScheduledWithWhichEndsWithItsThread) {
    Connection device({.location = 1, .hid = {HidInterface()}});
    device.Plug();
    const IOHIDManagerRef manager = IOHIDManagerCreate(kCFAllocatorDefault, 0);
    IOHIDManagerSetDeviceMatching(manager, nullptr);
    std::atomic<int> matched = 0;
    IOHIDManagerRegisterDeviceMatchingCallback(
        manager, [](void* context, IOReturn, void*, IOHIDDeviceRef) { ++*static_cast<std::atomic<int>*>(context); },
        &matched);

    std::thread([&] {
        IOHIDManagerScheduleWithRunLoop(manager, CFRunLoopGetCurrent(), kCFRunLoopDefaultMode);
        std::thread([&] {
            CFRunLoopSourceContext context{};
            const CFRunLoopSourceRef own = CFRunLoopSourceCreate(kCFAllocatorDefault, 0, &context);
            CFRunLoopAddSource(CFRunLoopGetCurrent(), own, kCFRunLoopDefaultMode);
            EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0, false), kCFRunLoopRunTimedOut);
            CFRunLoopRemoveSource(CFRunLoopGetCurrent(), own, kCFRunLoopDefaultMode);
            CFRelease(own);
        }).join();
        EXPECT_EQ(matched, 0);
        EXPECT_THAT(LiveObjects(), testing::Contains("CFRunLoop"));

        EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0, true), kCFRunLoopRunHandledSource);
        EXPECT_EQ(matched, 1);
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

TEST(StandIn, StopsOnlyARunningLoop) {
    CFRunLoopSourceContext context{};
    const CFRunLoopSourceRef source = CFRunLoopSourceCreate(kCFAllocatorDefault, 0, &context);
    std::atomic<CFRunLoopRef> loop = nullptr;
    std::atomic<bool> stopped = false;
    std::thread runner([&] {
        CFRunLoopAddSource(CFRunLoopGetCurrent(), source, kCFRunLoopDefaultMode);
        CFRunLoopStop(CFRunLoopGetCurrent());
        EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0, false), kCFRunLoopRunTimedOut);

        CFRetain(CFRunLoopGetCurrent());
        loop = CFRunLoopGetCurrent();
        stopped = CFRunLoopRunInMode(kCFRunLoopDefaultMode, 60, false) == kCFRunLoopRunStopped;
    });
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

}  // namespace
}  // namespace telk::standin
