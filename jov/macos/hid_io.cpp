#include "jov/macos/hid_io.h"

#include <algorithm>
#include <chrono>

#include "jov/base/exception.h"
#include "jov/base/format_logger.h"
#include "jov/base/retry.h"

namespace vorn::jov {
namespace {

using macos::cf_ptr;

// A device may be announced a little before its path can be looked up.
constexpr int kPathRetries = 20;
constexpr std::chrono::milliseconds kPathRetryDelay(250);

cf_ptr<IOHIDDeviceRef> create_device(const std::string& path) {
    const macos::IoObject entry(
        Retry([&] { return IORegistryEntryFromPath(macos::kDefaultMainPort, path.c_str()); })
            .description("PDeviceIO::PDeviceIO: failed to retrieve io_registry_entry_t from path")
            .retries(kPathRetries)
            .delay(kPathRetryDelay)
            .retry_if(IO_OBJECT_NULL)
            .run());
    if (!entry) {
        format_logger.error("PDeviceIO::PDeviceIO: could not retrieve io_registry_entry_t from the path");
        throw jov_exception(result_e::DeviceIsInaccessible, "Device is inaccessible by specified path");
    }

    cf_ptr<IOHIDDeviceRef> device(IOHIDDeviceCreate(kCFAllocatorDefault, entry.get()));
    format_logger.debug("PDeviceIO::PDeviceIO IOHIDDeviceRef: {}", fmt::ptr(device.get()));
    if (!device) {
        format_logger.error("PDeviceIO::PDeviceIO: could not create device from the reg entry");
        throw jov_exception(result_e::DeviceIsInaccessible, "Device is inaccessible by specified reg entry");
    }
    return device;
}

void set_number(CFMutableDictionaryRef dictionary, CFStringRef key, int value) {
    const cf_ptr<CFNumberRef> number(CFNumberCreate(kCFAllocatorDefault, kCFNumberIntType, &value));
    CFDictionarySetValue(dictionary, key, number.get());
}

}  // namespace

PDeviceIO::PDeviceIO(std::size_t feature_size, std::size_t input_size, std::size_t output_size,
                     const std::string& registry_path)
    : feature_size_(feature_size),
      output_size_(output_size),
      input_buffer_(input_size),
      device_(open_device(registry_path)) {
    get_report_descriptor_actual();
    start_receiving();
}

PDeviceIO::~PDeviceIO() {
    format_logger.debug("PDeviceIO::~PDeviceIO IOHIDDeviceRef: {}", fmt::ptr(device_.get()));
    stop_receiving();
    format_logger.debug("PDeviceIO::~PDeviceIO IOHIDDeviceRef: {}, not null will close device",
                        fmt::ptr(device_.get()));
}

PDeviceIO::open_device_ptr PDeviceIO::open_device(const std::string& registry_path) {
    format_logger.info("device I/O: opening '{}'", registry_path);
    cf_ptr<IOHIDDeviceRef> device = create_device(registry_path);
    if (const IOReturn code = IOHIDDeviceOpen(device.get(), kIOHIDOptionsTypeNone); code != kIOReturnSuccess) {
        format_logger.debug("PDeviceIO::PDeviceIO IOHIDDeviceRef: {} could not open device", fmt::ptr(device.get()));
        format_logger.error("PDeviceIO::PDeviceIO: could not open device [error {:#x}]", macos::code_bits(code));
        throw jov_exception(result_e::DeviceIsInaccessible, "Device is inaccessible, because it could not be opened");
    }
    return open_device_ptr(device.release());
}

void PDeviceIO::device_closer_t::operator()(IOHIDDeviceRef device) const {
    IOHIDDeviceClose(device, kIOHIDOptionsTypeNone);
    CFRelease(device);
}

result_e PDeviceIO::prepare_io() const {
    if (removed_) {
        return result_e::DeviceRemoved;
    }
    return aborted_ ? result_e::IoAborted : result_e::Success;
}

result_e PDeviceIO::prepare_io(std::size_t report_size) const {
    const result_e result = prepare_io();
    return result == result_e::Success && report_size == 0 ? result_e::InvalidParameter : result;
}

result_e PDeviceIO::set_report(IOHIDReportType type, const void* report, std::size_t size) {
    // A device that does not number its reports gets no id byte.
    const auto* bytes = static_cast<const std::uint8_t*>(report);
    const std::size_t skipped = bytes[0] == 0 ? 1 : 0;
    return ioreturn_to_result(
        IOHIDDeviceSetReport(device_.get(), type, bytes[0], bytes + skipped, static_cast<CFIndex>(size - skipped)),
        removed_);
}

result_e PDeviceIO::send_data(const void* data, std::size_t size, std::size_t& sent, io_timeout_t /*timeout*/) {
    if (const result_e refusal = prepare_io(size); refusal != result_e::Success) {
        return refusal;
    }
    format_logger.trace("PDeviceIO::send_data IOHIDDeviceRef: {}", fmt::ptr(device_.get()));
    const result_e result = set_report(kIOHIDReportTypeOutput, data, size);
    sent = size;
    return result;
}

result_e PDeviceIO::recv_data(void* buffer, std::size_t size, std::size_t& received, io_timeout_t timeout) {
    if (const result_e refusal = prepare_io(); refusal != result_e::Success) {
        return refusal;
    }
    std::unique_ptr<report_t> report;
    const result_e result = input_queue_.dequeue(report, timeout);
    if (report) {
        received = std::min(report->size(), size);
        std::copy_n(report->begin(), received, static_cast<std::uint8_t*>(buffer));
    }
    return result;
}

result_e PDeviceIO::set_output_report(const void* report, std::size_t size, std::size_t& sent, io_timeout_t timeout) {
    return send_data(report, size, sent, timeout);
}

result_e PDeviceIO::get_input_report(void* buffer, std::size_t size, std::size_t& received, io_timeout_t timeout) {
    return recv_data(buffer, size, received, timeout);
}

result_e PDeviceIO::cancel_io() {
    aborted_ = true;
    input_queue_.stop(result_e::IoAborted);
    CFRunLoopSourceSignal(wake_source_.get());
    CFRunLoopWakeUp(receive_loop_.get());
    return result_e::Success;
}

result_e PDeviceIO::set_feature(void* report, std::size_t size) {
    if (const result_e refusal = prepare_io(size); refusal != result_e::Success) {
        return refusal;
    }
    format_logger.debug("PDeviceIO::set_feature IOHIDDeviceRef: {}", fmt::ptr(device_.get()));
    return set_report(kIOHIDReportTypeFeature, report, size);
}

result_e PDeviceIO::get_feature(void* report, std::size_t size) {
    if (const result_e refusal = prepare_io(size); refusal != result_e::Success) {
        return refusal;
    }
    format_logger.debug("PDeviceIO::get_feature IOHIDDeviceRef: {}", fmt::ptr(device_.get()));
    auto* bytes = static_cast<std::uint8_t*>(report);
    auto length = static_cast<CFIndex>(size);
    return ioreturn_to_result(IOHIDDeviceGetReport(device_.get(), kIOHIDReportTypeFeature, bytes[0], bytes, &length),
                              removed_);
}

result_e PDeviceIO::get_report_descriptor_actual() {
    if (const result_e refusal = prepare_io(); refusal != result_e::Success) {
        return refusal;
    }
    const auto* data = macos::cf_cast<CFDataRef>(
        IOHIDDeviceGetProperty(device_.get(), CFSTR(kIOHIDReportDescriptorKey)), CFDataGetTypeID());
    if (data == nullptr) {
        return result_e::NotImplemented;
    }
    const UInt8* bytes = CFDataGetBytePtr(data);
    report_descriptor_.assign(bytes, bytes + CFDataGetLength(data));
    return result_e::Success;
}

result_e PDeviceIO::get_report_descriptor(std::vector<std::uint8_t>& descriptor) {
    descriptor = report_descriptor_;
    return descriptor.empty() ? result_e::NotImplemented : result_e::Success;
}

result_e PDeviceIO::get_string_descriptor(std::string& /*text*/, int /*index*/) {
    return result_e::NotImplemented;
}

result_e PDeviceIO::get_report_id_for_usage(report_type_e /*type*/, usage_pages_e page, usages_e usage,
                                            std::uint8_t& report_id) {
    const cf_ptr<CFMutableDictionaryRef> matching(CFDictionaryCreateMutable(
        kCFAllocatorDefault, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
    if (!matching) {
        format_logger.error("get_report_id_for_usage: could not create a dictionary for {:#04x}:{:#04x}", page, usage);
        return result_e::GenericFailure;
    }
    set_number(matching.get(), CFSTR(kIOHIDElementUsageKey), static_cast<int>(usage));
    set_number(matching.get(), CFSTR(kIOHIDElementUsagePageKey), static_cast<int>(page));

    const cf_ptr<CFArrayRef> elements(
        IOHIDDeviceCopyMatchingElements(device_.get(), matching.get(), kIOHIDOptionsTypeNone));
    if (!elements) {
        format_logger.error("get_report_id_for_usage: could not find any matching elements for {:#04x}:{:#04x}", page,
                            usage);
        return result_e::GenericFailure;
    }
    const CFIndex count = CFArrayGetCount(elements.get());
    if (count < 1) {
        format_logger.info("get_report_id_for_usage: empty output for {:#04x}:{:#04x}", page, usage);
        return result_e::GenericFailure;
    }
    auto* element = static_cast<IOHIDElementRef>(const_cast<void*>(CFArrayGetValueAtIndex(elements.get(), 0)));
    if (element == nullptr) {
        format_logger.error("get_report_id_for_usage: array has {} items, could not get item #0 for {:#04x}:{:#04x}",
                            count, page, usage);
        return result_e::GenericFailure;
    }
    report_id = static_cast<std::uint8_t>(IOHIDElementGetReportID(element));
    return report_id != 0 ? result_e::Success : result_e::GenericFailure;
}

}  // namespace vorn::jov
