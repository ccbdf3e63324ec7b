/*
 * Simulates the hardware side of a HID connection in memory. A test queues input reports on a
 * FakePort, and the code under test reads them through a FakeIO, whose writes are recorded on the
 * port and may be answered by on_write. Several FakeIO objects can share one port with its queue,
 * mutex and condition variable. Unplugging makes the transfers of all of them fail, cancelling
 * only those of one.
 */
#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "jov/seam/device_io.h"
#include "tests/support/Journal.h"

namespace vorn::jov::test {

using bytes_t = std::vector<std::uint8_t>;

// The hardware's end of a HID interface. The plain fields are set before the port is used, or between transfers.
class FakePort {
public:
    // An input report, or a read that fails.
    void push(bytes_t report, result_e result = result_e::Success) {
        const std::lock_guard lock(mutex_);
        input_.emplace_back(std::move(report), result);
        changed_.notify_all();
    }

    void unplug() { raise(unplugged_); }

    std::size_t input_size = 64;
    std::uint8_t input_report_id = 0;  // As the descriptor gives them; 0 when it does not.
    std::uint8_t output_report_id = 0;
    bool times_out_at_once = false;  // Spares a test the long waits of a silent device.
    // The reports that the device sends of its own accord whenever nothing else is waiting, one for each read.
    bytes_t chatter;
    std::atomic<std::size_t> chatter_left = 0;
    std::function<result_e(const bytes_t& report, std::size_t& sent)> on_write;

    telk::test::Journal written;  // Each report in hexadecimal, without the zeros that pad a full one.
    // One entry for each write that reached the port, in step with written.
    std::vector<io_timeout_t> write_timeouts;
    io_timeout_t last_read_timeout;
    // The number of FakeIO objects alive, not of openings so far.
    std::atomic<int> open_count = 0;

private:
    friend class FakeIO;

    void raise(std::atomic<bool>& flag) {
        // The flag is atomic, but it is still set under the mutex: otherwise it could change
        // between a reader's check and its sleep, and the notification would be lost.
        const std::lock_guard lock(mutex_);
        flag = true;
        changed_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::pair<bytes_t, result_e>> input_;  // Guarded by mutex_.
    std::atomic<bool> unplugged_ = false;
};

// A port as the library sees it once opened.
class FakeIO : public DeviceIO {
public:
    explicit FakeIO(std::shared_ptr<FakePort> port) : port_(std::move(port)) { ++port_->open_count; }
    ~FakeIO() override { --port_->open_count; }

    result_e send_data(const void* data, std::size_t size, std::size_t& sent, io_timeout_t timeout) override {
        if (status() != result_e::Success) {
            return status();
        }
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        const bytes_t report(bytes, bytes + size);
        bytes_t shown = report;
        // A 64-byte report of 01 00 02 and zeros is shown as 01 00 02, and one of zeros alone as
        // 00. Reports of other sizes keep their zeros.
        while (size == 64 && shown.size() > 1 && shown.back() == 0) {
            shown.pop_back();
        }
        port_->write_timeouts.push_back(timeout);
        port_->written.Add(fmt::format("{:02x}", fmt::join(shown, " ")));
        // Set before on_write, which may lower it to fake a short write. The mutex is not held
        // here, so on_write can call push.
        sent = size;
        return port_->on_write ? port_->on_write(report, sent) : result_e::Success;
    }

    result_e recv_data(void* buffer, std::size_t size, std::size_t& received, io_timeout_t timeout) override {
        std::unique_lock lock(port_->mutex_);
        port_->last_read_timeout = timeout;
        // The order matters: take_chatter uses up a report, so it is asked last, when the read
        // would otherwise find nothing.
        if (status() == result_e::Success && port_->input_.empty() && take_chatter()) {
            port_->input_.emplace_back(port_->chatter, result_e::Success);
        }
        const auto ready = [&] { return status() != result_e::Success || !port_->input_.empty(); };
        // Without a timeout the wait ends only with a report, an unplugging or a cancellation. A
        // timeout of 0 takes what is already there.
        if (!timeout) {
            port_->changed_.wait(lock, ready);
        } else if (port_->times_out_at_once ? !ready() : !port_->changed_.wait_for(lock, *timeout, ready)) {
            return result_e::IoTimedOut;
        }
        // Checked before the queue, so reports still waiting are not delivered after an unplugging
        // or a cancellation.
        if (status() != result_e::Success) {
            return status();
        }
        const auto [report, result] = port_->input_.front();
        port_->input_.pop_front();
        // What does not fit the buffer is lost with the report. A failure pushed without bytes
        // gives 0 here.
        received = std::min(size, report.size());
        std::copy_n(report.begin(), received, static_cast<std::uint8_t*>(buffer));
        return result;
    }

    result_e cancel_io() override {
        port_->raise(cancelled_);
        return result_e::Success;
    }

    result_e get_report_id_for_usage(report_type_e type, usage_pages_e page, usages_e usage,
                                     std::uint8_t& report_id) override {
        const usage_t asked{static_cast<std::uint16_t>(page), static_cast<std::uint16_t>(usage)};
        const bool input = type == report_type_e::Input;
        // Written even when the call fails. Any type but Input is treated as output.
        report_id = input ? port_->input_report_id : port_->output_report_id;
        const bool known = asked == (input ? usage_t{0xFF13, 0x20} : usage_t{0xFF95, 0x17});
        return known && report_id != 0 ? result_e::Success : result_e::GenericFailure;
    }

    result_e set_output_report(const void* report, std::size_t size, std::size_t& sent, io_timeout_t timeout) override {
        return send_data(report, size, sent, timeout);
    }
    result_e get_input_report(void* buffer, std::size_t size, std::size_t& received, io_timeout_t timeout) override {
        return recv_data(buffer, size, received, timeout);
    }
    std::size_t get_output_buffer_size() const override { return 32; }
    std::size_t get_input_buffer_size() const override { return port_->input_size; }
    std::size_t get_output_size() override { return get_output_buffer_size(); }
    std::size_t get_input_size() override { return get_input_buffer_size(); }
    std::size_t get_feature_size() override { return 0; }
    result_e set_feature(void*, std::size_t) override { return result_e::NotImplemented; }
    result_e get_feature(void*, std::size_t) override { return result_e::NotImplemented; }
    result_e get_report_descriptor(bytes_t&) override { return result_e::NotImplemented; }
    result_e get_string_descriptor(std::string&, int) override { return result_e::NotImplemented; }

private:
    // The test may end the chatter at any time.
    bool take_chatter() {
        std::size_t left = port_->chatter_left;
        // A failed exchange reloads left, so if the test has just set the counter to 0, the loop
        // ends and nothing wraps round. From 1, the counter goes to 0 while left stays 1, and the
        // result is true.
        while (left > 0 && !port_->chatter_left.compare_exchange_weak(left, left - 1)) {
        }
        return left > 0;
    }

    result_e status() const {
        if (port_->unplugged_) {
            return result_e::DeviceRemoved;
        }
        return cancelled_ ? result_e::IoAborted : result_e::Success;
    }

    const std::shared_ptr<FakePort> port_;
    // Never cleared: after a cancellation the port needs a new FakeIO.
    std::atomic<bool> cancelled_ = false;
};

}  // namespace vorn::jov::test
