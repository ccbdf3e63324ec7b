/*
 * Runs reads, writes, feature transfers and cancelling through the macOS HID layer against a
 * simulated device. The fixture plugs the device in and scans once; tests open I/O objects from
 * that scan, feed input through the connection and compare what reads return, while the device's
 * handlers record what was sent and make up answers. An interception takes over one system call by
 * name for as long as it lives, which stages failures and badly timed unplugging. Input reaches an
 * opening on its receive thread, so tests wait or poll where its progress matters. Further tests
 * flood a raw interface to check the bound on unread reports, and map system codes to results.
 */
#include <cstring>
#include <functional>
#include <future>
#include <mutex>
#include <optional>

#include "jov/macos/hid_io.h"
#include "jov/ulv/protocol.h"
#include "simulator/Description.h"
#include "simulator/Recorder.h"
#include "tests/jov/macos/layer_fixture.h"

namespace vorn::jov::test {
namespace {

using namespace std::chrono_literals;
using enum result_e;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr auto kInput = HIDDeviceIO::report_type_e::Input;

// Result and bytes are compared together, so an expected failure also states which bytes came with
// it.
struct read_t {
    result_e result;
    Bytes report;

    bool operator==(const read_t&) const = default;
};

// The report is cut to the received count, so it holds just what the call claims to have
// delivered. With no timeout given the read waits without limit, which the tests of blocked reads
// rely on.
read_t read(HIDDeviceIO& io, io_timeout_t timeout = std::nullopt, std::size_t size = 16) {
    Bytes report(size);
    std::size_t received = 0;
    const result_e result = io.get_input_report(report.data(), size, received, timeout);
    report.resize(received);
    return {result, report};
}

result_e write(HIDDeviceIO& io, const Bytes& report) {
    std::size_t sent = 0;
    const result_e result = io.set_output_report(report.data(), report.size(), sent, std::nullopt);
    // A success has to count the id byte too: for {0x00, 0xAA, 0xBB} the count is 3, although the
    // device gets two bytes.
    EXPECT_TRUE(result != Success || sent == report.size());
    return result;
}

// A device with reports of four bytes, which notes each that it gets behind its type and id.
class HidIo : public LayerTest {
protected:
    // A scan finds what is plugged in at that moment, so plugging comes first. The interface is
    // kept, and later openings reuse it even after the device has gone and come back.
    HidIo() {
        device_.Plug();
        interface_ = scan_one();
    }

    std::unique_ptr<HIDDeviceIO> open() { return interface_->as<hid_interface_t>().create_hid_io(); }

    telk::standin::HidInterface describe() {
        auto hid = simulator::DescribeHidInterface({.vendorId = 1}, {}, 4);
        hid.properties["ReportDescriptor"] = {Bytes{0x05, 0x0B}};
        // Each entry is a usage page, a usage and a report id. Usage 0x20 occurs with ids 3 and 4
        // so that a lookup has to choose, and the last entry has id 0, the mark of an unnumbered
        // report.
        hid.elements = {{0xFF13, 0x21, 9}, {0xFF13, 0x20, 3}, {0xFF13, 0x20, 4}, {0xFF95, 0x17, 0}};
        hid.setReport = [this](IOHIDReportType type, std::uint8_t id, Bytes report) {
            // The type and id come from the system call's own arguments, so a record shows
            // separately whether the data still carries its id byte.
            report.insert(report.begin(), {static_cast<std::uint8_t>(type), id});
            written_.Add(report);
            return kIOReturnSuccess;
        };
        hid.getReport = [](IOHIDReportType type, std::uint8_t id, Bytes& report) {
            // The answer has four bytes whatever was asked for, which lets a test see a smaller
            // buffer cut it.
            report = {id, static_cast<std::uint8_t>(type), 0xCC, 0xDD};
            return kIOReturnSuccess;
        };
        return hid;
    }

    // Declared before device_, so it still exists while the connection, whose handler adds to it,
    // is destroyed.
    simulator::Recorder<Bytes> written_;
    Connection device_{{.location = 1, .hid = {describe()}}};
    std::unique_ptr<os_interface_t> interface_;
};

TEST_F(HidIo, SendsTheIdByteOnlyOfNumberedReportsAndNothingOfEmptyOnes) {
    const auto io = open();
    EXPECT_EQ(write(*io, {0x02, 0x41}), Success);
    // A leading zero marks an unnumbered report: it travels as id 0 and is taken off the data, so
    // the device sees AA BB. The numbered report above keeps its 0x02 in the data.
    EXPECT_EQ(write(*io, {0x00, 0xAA, 0xBB}), Success);
    Bytes feature{0x07, 0x01, 0x00};
    EXPECT_EQ(io->set_feature(feature.data(), 2), Success);
    // The two sent bytes are overwritten along with the third: of the four-byte answer 07, type,
    // CC, DD the first three fit.
    EXPECT_EQ(io->get_feature(feature.data(), 3), Success);
    EXPECT_EQ(feature, (Bytes{0x07, kIOHIDReportTypeFeature, 0xCC}));

    // Empty transfers are refused before they reach the device, so the record below holds just the
    // three earlier ones.
    EXPECT_EQ(write(*io, {}), InvalidParameter);
    EXPECT_EQ(io->set_feature(nullptr, 0), InvalidParameter);
    EXPECT_EQ(io->get_feature(nullptr, 0), InvalidParameter);
    EXPECT_THAT(written_.All(),
                ElementsAre(Bytes{kIOHIDReportTypeOutput, 2, 0x02, 0x41}, Bytes{kIOHIDReportTypeOutput, 0, 0xAA, 0xBB},
                            Bytes{kIOHIDReportTypeFeature, 7, 0x07, 0x01}));
}

TEST_F(HidIo, ReadsReportsInOrderAndCutsThemToBothBuffers) {
    const auto io = open();
    // With nothing queued, a zero timeout ends the read with IoTimedOut. This has to come before
    // any input is sent.
    EXPECT_EQ(read(*io, 0ms), (read_t{IoTimedOut, {}}));
    device_.SendInput(0, {1, 2, 3, 4});
    device_.SendInput(0, {5});
    // An empty report is still queued as a report: its read succeeds with zero bytes, which sets
    // it apart from a timeout.
    device_.SendInput(0, {});
    // The 5000 bytes shrink to the four that the device declares, though the reader offers 16. The
    // first report is cut by the reader's two-byte buffer instead, and its bytes 3 and 4 are lost,
    // since the next read gives {5}.
    device_.SendInput(0, Bytes(5000, 6));
    EXPECT_EQ(read(*io, 30s, 2), (read_t{Success, {1, 2}}));
    EXPECT_EQ(read(*io), (read_t{Success, {5}}));
    EXPECT_EQ(read(*io), (read_t{Success, {}}));
    EXPECT_EQ(read(*io), (read_t{Success, {6, 6, 6, 6}}));
}

TEST_F(HidIo, KeepsTwoOpeningsApart) {
    auto first = open();
    const auto second = open();
    // Both openings get a copy of this one report in queues of their own, so reading it from the
    // first leaves the second's in place.
    device_.SendInput(0, {1});
    EXPECT_EQ(read(*first).report, Bytes{1});
    // Closing one opening must neither drop what the other has queued nor stop the other from
    // writing.
    first.reset();
    EXPECT_EQ(read(*second).report, Bytes{1});
    EXPECT_EQ(write(*second, {1}), Success);
}

TEST_F(HidIo, CancellingEndsABlockedReadAndEveryLaterTransfer) {
    const auto io = open();
    // The reader is known to be asleep when this returns, so the cancel meets a read that waits
    // and not one that has yet to begin.
    auto reader = start_blocked([&] { return read(*io); });
    EXPECT_EQ(io->cancel_io(), Success);
    EXPECT_EQ(reader.get().result, IoAborted);
    // Cancelling lasts: a later write fails as well and never gets to the device.
    EXPECT_EQ(write(*io, {1}), IoAborted);
    EXPECT_THAT(written_.All(), IsEmpty());
}

TEST_F(HidIo, UnpluggingEndsABlockedReadAndOutranksCancelling) {
    const auto io = open();
    auto reader = start_blocked([&] { return read(*io); });
    device_.Unplug();
    EXPECT_EQ(reader.get().result, DeviceRemoved);

    // A device is present again, so the failures below come from the old opening, which stays
    // dead. Cancelling it now must not turn DeviceRemoved into IoAborted.
    device_.Plug();
    io->cancel_io();
    EXPECT_EQ(read(*io).result, DeviceRemoved);
    EXPECT_EQ(write(*io, {1}), DeviceRemoved);
}

TEST_F(HidIo, AnInputErrorEndsReadingAndOnlyARemovalCodeEndsWriting) {
    const auto io = open();
    // The third argument is the status that the input arrives with. It ends reading with the
    // matching result, while writing goes on.
    device_.SendInput(0, {}, kIOReturnTimeout);
    EXPECT_EQ(read(*io), (read_t{IoTimedOut, {}}));
    EXPECT_EQ(write(*io, {1}), Success);

    device_.SendInput(0, {1});
    // The error stays, but reports that arrive later are still handed over along with it. Reads no
    // longer block after the error, so this can poll; until the report has arrived they give
    // IoTimedOut with no bytes.
    EXPECT_TRUE(Eventually([&] { return read(*io) == read_t{IoTimedOut, {1}}; }));

    // Writes go on succeeding until the receive thread has seen this code, hence the polling.
    device_.SendInput(0, {}, kIOReturnNotResponding);
    EXPECT_TRUE(Eventually([&] { return write(*io, {1}) == DeviceRemoved; }));
}

TEST_F(HidIo, ARemovalCodeFromAnyTransferEndsEveryTransfer) {
    Bytes feature{0x07, 0x01};
    // Each transfer is paired with the system call that it ends in, so that the call can be made
    // to fail.
    const std::pair<const char*, std::function<result_e(HIDDeviceIO&)>> transfers[] = {
        {"IOHIDDeviceSetReport", [](HIDDeviceIO& io) { return write(io, {1}); }},
        {"IOHIDDeviceSetReport", [&](HIDDeviceIO& io) { return io.set_feature(feature.data(), 2); }},
        {"IOHIDDeviceGetReport", [&](HIDDeviceIO& io) { return io.get_feature(feature.data(), 2); }},
    };
    for (const auto& [call, transfer] : transfers) {
        // A removal is final for an opening, so each transfer needs a new one. The device itself
        // stays plugged in throughout.
        const auto io = open();
        {
            // An ordinary failure gives IoError and leaves the opening usable, as the success
            // after this block shows.
            const Interception unsupported(call, kIOReturnUnsupported);
            EXPECT_EQ(transfer(*io), IoError) << call;
        }
        EXPECT_EQ(transfer(*io), Success) << call;
        {
            const Interception not_responding(call, kIOReturnNotResponding);
            EXPECT_EQ(transfer(*io), DeviceRemoved) << call;
        }
        // The interception has ended and the device would answer again, so this result can come
        // only from what the opening remembers.
        EXPECT_EQ(transfer(*io), DeviceRemoved) << call;
        EXPECT_EQ(read(*io), (read_t{DeviceRemoved, {}})) << call;
    }
}

TEST_F(HidIo, CanBeCancelledAndClosedAfterItsThreadHasFailed) {
    // The receive thread's run loop call returns 7, which is not among the results it expects, so
    // the thread gives up.
    const Interception failure("CFRunLoopRunInMode", 7);
    const auto io = open();
    // Waiting here makes sure that the cancel and the close meet a thread that has already
    // stopped.
    ASSERT_TRUE(log_->WaitFor("[io]: PDeviceIO::PDeviceIO: recv thread stopped"));
    EXPECT_TRUE(log_->Has("recv thread: failed [7]"));
    io->cancel_io();
    EXPECT_EQ(read(*io).result, IoAborted);
}

TEST_F(HidIo, SurvivesUnpluggingDuringOpenAndClose) {
    // The first two calls belong to opening, which throws the given message. With the other two
    // nothing is thrown, and the write reports the removal.
    const std::pair<const char*, const char*> cases[] = {
        {"IOHIDDeviceCreate", "1006 Device is inaccessible by specified reg entry"},
        {"IOHIDDeviceOpen", "1006 Device is inaccessible, because it could not be opened"},
        {"CFRunLoopGetCurrent", ""},
        {"IOHIDDeviceSetReport", ""},
    };
    for (const auto& [call, failure] : cases) {
        // The device goes just as the call is entered. Returning nothing then lets the real call
        // run and find it gone.
        const Interception unplug(call, [&] {
            device_.Unplug();
            return std::nullopt;
        });
        // If opening throws, the write is never reached, so the inner expectation counts just for
        // the cases with an empty message.
        EXPECT_EQ(thrown_by([&] { EXPECT_EQ(write(*open(), {1}), DeviceRemoved); }), failure) << call;
        device_.Plug();
    }

    // Closing races against input and removal on another thread. The outcome has no fixed order,
    // so the test asks that each round ends and that no system object stays alive.
    for (int round = 0; round < 50; ++round) {
        auto io = open();
        auto unplugger = std::async(std::launch::async, [&] {
            device_.SendInput(0, {1});
            device_.Unplug();
        });
        io.reset();
        // The other thread has to finish first, or its unplugging could follow the plugging below
        // and spoil the next round.
        unplugger.get();
        device_.Plug();
    }
}

TEST_F(HidIo, WaitsForAPathThatComesLate) {
    int lookups = 0;
    // Lookups 1 and 2 fail and the third goes through, which gives two retry messages, the last
    // numbered 2 of 20.
    const Interception late("IORegistryEntryFromPath",
                            [&] { return ++lookups < 3 ? std::optional(kIOReturnError) : std::nullopt; });
    EXPECT_EQ(write(*open(), {1}), Success);
    EXPECT_EQ(log_->Count("from path failed with 0, retrying"), 2);
    EXPECT_TRUE(log_->Has("retrying [2/20] after 250ms"));
}

TEST_F(HidIo, LooksUpAnInterfaceWithoutAPathAsOftenAsAnyOther) {
    const Interception failure("IORegistryEntryGetPath");
    // Scanned again while paths cannot be read, so this interface has none to be opened by.
    interface_ = scan_one();
    int lookups = 0;
    const Interception counted("IORegistryEntryFromPath", [&] {
        ++lookups;
        return std::nullopt;
    });
    EXPECT_EQ(thrown_by([&] { open(); }), "1006 Device is inaccessible by specified path");
    // One first attempt and 20 retries.
    EXPECT_EQ(lookups, 21);
    EXPECT_EQ(log_->Count("from path failed with 0, retrying"), 20);
    EXPECT_TRUE(log_->Has("retrying [20/20] after 250ms"));
    EXPECT_TRUE(log_->Has("error []: PDeviceIO::PDeviceIO: could not retrieve io_registry_entry_t from the path"));
}

// Lets a test know when all the input that it has sent so far has reached the interface it opened: at the receive
// thread's next pass over its run loop, the thread first delivers everything that waits.
class Delivery {
public:
    // Hands a promise to the receive thread and sleeps until it is kept. An opening must exist
    // whose thread runs its loop, or this never returns, and one caller at a time may wait, since
    // a second would replace the promise.
    void Wait() {
        std::promise<void> done;
        std::future<void> delivered = done.get_future();
        {
            const std::lock_guard lock(mutex_);
            done_ = std::move(done);
        }
        // The lock is released by now; holding it here would keep BeforePass from ever finding the
        // promise.
        delivered.wait();
    }

private:
    // Called on the thread that is about to run its loop. It returns nothing in each case, so the
    // thread's own pass follows.
    std::optional<IOReturn> BeforePass() {
        // The draining loop below calls the intercepted function and so comes back in here on the
        // same thread. The flag lets those inner calls through before they reach mutex_, which the
        // outer call holds and which cannot be locked twice.
        thread_local bool inside = false;
        if (inside) {
            return std::nullopt;
        }
        const std::lock_guard lock(mutex_);
        if (!done_) {
            return std::nullopt;
        }
        inside = true;
        // Each pass takes one waiting source without sleeping, and the loop ends at the first pass
        // that finds none.
        while (CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0, true) == kCFRunLoopRunHandledSource) {
        }
        inside = false;
        // Emptying done_ in the same step keeps a later pass from keeping the promise twice, which
        // would throw.
        std::exchange(done_, std::nullopt)->set_value();
        return std::nullopt;
    }

    std::mutex mutex_;
    std::optional<std::promise<void>> done_;  // Guarded by mutex_.
    // Declared last, so the hook goes in after the members it uses exist and comes out before they
    // are destroyed.
    const Interception interception_{"CFRunLoopRunInMode", [this] { return BeforePass(); }};
};

// A busylight that answers each request at once, and sends numbered reports of its own accord when told to.
class TalkativeBusylight {
public:
    TalkativeBusylight() { connection_.Plug(); }

    // Sends the numbers from first up to first + count - 1, each in bytes 4 to 7, so a reader can
    // tell which reports were dropped.
    void SendUnasked(std::uint32_t first, std::uint32_t count) {
        for (std::uint32_t number = first; number < first + count; ++number) {
            Bytes report(64);
            report[0] = 1;
            report[1] = 4;
            report[2] = 0x7F;
            std::memcpy(&report[4], &number, sizeof number);
            connection_.SendInput(0, report);
        }
    }

private:
    telk::standin::DeviceDescription Describe() {
        auto hid = simulator::DescribeHidInterface({.vendorId = 1, .productId = 0x7000}, {{0xFF00, 0x01}}, 64);
        // The reply repeats byte 2 of the request and has 5 in byte 1, where unasked reports have
        // 4. It is sent from inside the set-report call, before that call returns.
        hid.setReport = [this](IOHIDReportType, std::uint8_t, const Bytes& request) {
            Bytes reply(64);
            reply[0] = 1;
            reply[1] = 5;
            reply[2] = request[2];
            connection_.SendInput(0, reply);
            return kIOReturnSuccess;
        };
        return {.location = 3, .hid = {std::move(hid)}};
    }

    Connection connection_{Describe()};
};

TEST_F(LayerTest, UnreadReportsAreHeldAtTheBoundOldestDroppedFirstAndTheNextRequestIsAnswered) {
    constexpr std::uint32_t kBound = PDeviceIO::kMaxQueuedReports;
    TalkativeBusylight light;
    // Declared before io, so the opening is closed while the hook still exists.
    Delivery delivery;
    const std::shared_ptr<RawDeviceIO> io = scan_one()->as<raw_interface_t>().create_raw_io();
    const auto number_of = [](const read_t& read) {
        std::uint32_t number = 0;
        std::memcpy(&number, &read.report.at(4), sizeof number);
        return number;
    };
    const auto read_raw = [&] {
        Bytes report(64);
        std::size_t received = 0;
        const result_e result = io->recv_data(report.data(), report.size(), received, 0ms);
        report.resize(received);
        return read_t{result, report};
    };
    const char* const dropping = "warning [io]: PDeviceIO::recv_data_callback: 1024 input reports wait to be read";

    light.SendUnasked(0, 200'000);
    delivery.Wait();
    // One warning covers the whole flood, not one for each dropped report.
    EXPECT_EQ(log_->Count(dropping), 1U);
    // The queue is full at this point. The request clears the 1024 stale reports, as the log
    // shows, and then gets its own answer.
    EXPECT_EQ(ulv::Protocol(io).ringvolume(ulv::SetVolume::Request(ulv::Volume::Level3)), Success);
    EXPECT_TRUE(log_->Has("ULV empty recv buffer cnt: 1024 "));

    light.SendUnasked(0, kBound + 2);
    delivery.Wait();
    // Of the numbers 0 to 1025 the queue keeps the last 1024, so 0 and 1 are gone.
    EXPECT_EQ(number_of(read_raw()), 2U);
    light.SendUnasked(kBound + 2, 2);  // The first fills the room that the read made.
    delivery.Wait();
    // The second report sent above pushed out number 3, which leaves 4 to 1027, again 1024
    // reports.
    for (std::uint32_t number = 4; number <= kBound + 3; ++number) {
        ASSERT_EQ(number_of(read_raw()), number);
    }
    EXPECT_EQ(read_raw().result, IoTimedOut);
    // One warning for each time the queue became full and overflowed: in the two floods, and once
    // more after the read had made room.
    EXPECT_EQ(log_->Count(dropping), 3U);
}

TEST_F(HidIo, FindsTheReportOfTheFirstElementWithAUsage) {
    const auto io = open();
    // No element has this id, so it shows whether a lookup has written to the variable.
    std::uint8_t id = 0xEE;
    const auto find = [&](int page, int usage) {
        return io->get_report_id_for_usage(kInput, static_cast<usage_pages_e>(page), static_cast<usages_e>(usage), id);
    };
    // Page and usage must match in the same element: 0x20 exists, but under 0xFF13.
    EXPECT_EQ(find(0xFF95, 0x20), GenericFailure);
    EXPECT_TRUE(log_->Has("could not find any matching elements for 0xff95:0x20"));
    for (const char* call :
         {"CFDictionaryCreateMutable", "IOHIDDeviceCopyMatchingElements", "CFArrayGetValueAtIndex"}) {
        // These calls return pointers, so the zero code makes them yield null.
        const Interception nothing(call, kIOReturnSuccess);
        EXPECT_EQ(find(0xFF13, 0x20), GenericFailure) << call;
    }
    EXPECT_EQ(id, 0xEE);

    EXPECT_EQ(find(0xFF13, 0x20), Success);
    EXPECT_EQ(id, 3);
    // The element is found, but its id 0 names no numbered report. The lookup fails and yet writes
    // the id, so a caller cannot count on the variable being unchanged after a failure.
    EXPECT_EQ(find(0xFF95, 0x17), GenericFailure);
    EXPECT_EQ(id, 0);
}

TEST_F(HidIo, ServesADeviceWithoutInputReportsOrAUsableDescriptor) {
    Bytes descriptor;
    EXPECT_EQ(open()->get_report_descriptor(descriptor), Success);
    EXPECT_EQ(descriptor, (Bytes{0x05, 0x0B}));

    // The scan below takes the first interface present, so the fixture's device has to be out of
    // the way.
    device_.Unplug();
    // This device declares no size for input reports, and its descriptor is text where bytes are
    // expected.
    Connection bare({.location = 2, .hid = {{.properties = {{"VendorID", {1}}, {"ReportDescriptor", {"text"}}}}}});
    bare.Plug();
    const auto io = scan_one()->as<hid_interface_t>().create_hid_io();
    EXPECT_EQ(io->get_report_descriptor(descriptor), NotImplemented);
    bare.SendInput(0, {1});
    bare.Unplug();
    // The input sent before the removal was not queued, so the read ends with the removal and no
    // bytes.
    EXPECT_EQ(read(*io), (read_t{DeviceRemoved, {}}));
}

TEST(IoReturn, MapsEachCodeToAResultAndALine) {
    const struct {
        std::uint32_t code;
        result_e result;
        const char* line;
    } cases[] = {
        {0xE00002C2, DeviceRemoved, "warning.*kIOReturnBadArgument\\(0xe00002c2"},
        {0xE00002C7, IoError, "warning.*kIOReturnUnsupported"},
        {0xE00002D6, IoTimedOut, "debug.*kIOReturnTimeout"},
        {0xE00002D7, DeviceRemoved, "warning.*kIOReturnOffline"},
        {0xE00002D8, IoError, "debug.*kIOReturnNotReady"},
        {0xE00002D9, DeviceRemoved, "warning.*kIOReturnNotAttached"},
        {0xE00002E2, DeviceRemoved, "warning.*kIOReturnNotPermitted"},
        {0xE00002ED, DeviceRemoved, "warning.*kIOReturnNotResponding"},
        {0xE000404F, IoPipeStalled, "info.*kIOUSBPipeStalled"},
        {0xE0004051, IoTimedOut, "debug.*kIOUSBTransactionTimeout"},
        {0xE0004056, IoError, "error.*kIOUSBConfigNotFound"},
        {0xE0005000, IoPipeStalled, "error.*kUSBHostReturnPipeStalled"},
        {0x10000003, DeviceRemoved, "info.*MACH_SEND_INVALID_DEST"},
        {0xE00002BC, IoError, "critical.*unexpected errno code 0xe00002bc"},
        // What a USB client answers once its device has gone, and for a transfer that the unplugging cuts short.
        {0xE00002C0, IoError, "critical.*unexpected errno code 0xe00002c0"},
        {0xE00002EB, IoError, "critical.*unexpected errno code 0xe00002eb"},
    };
    const CapturedLog log;
    for (const auto& [code, result, line] : cases) {
        // Fresh for each code, because the conversion sets the flag for a removal and otherwise
        // leaves it alone.
        std::atomic<bool> removed = false;
        EXPECT_EQ(PDeviceIO::ioreturn_to_result(static_cast<IOReturn>(code), removed), result) << line;
        EXPECT_EQ(removed, result == DeviceRemoved) << line;
        // Taking the lines empties the log, so each code must have written exactly one.
        EXPECT_THAT(log->Take(), ElementsAre(testing::ContainsRegex(line)));
    }
}

}  // namespace
}  // namespace vorn::jov::test
