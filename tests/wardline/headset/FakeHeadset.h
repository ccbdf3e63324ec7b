#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/FakeDevice.h"
#include "tests/support/Wait.h"

namespace telk::test {

using Bytes = std::vector<int>;

// A headset whose call-control channels lead to the test. Any thread may call it.
class FakeHeadset : public FakeDevice, public std::enable_shared_from_this<FakeHeadset> {
public:
    // What one receive() does.
    using Reception = std::function<jov::result_e(jov::CallControl::Input&)>;

    explicit FakeHeadset(const std::string& id) {
        instanceId = id;
        product = "Headset " + id;
        makeCallControl = [this] { return std::make_unique<Channel>(shared_from_this()); };
    }

    // Decides the outcome of each send; may throw. Set it while nothing is being sent.
    std::function<jov::result_e()> onSend = [] { return jov::result_e::Success; };

    void Deliver(Reception reception) {
        const std::lock_guard lock(m_mutex);
        m_pending.push_back(std::move(reception));
        m_changed.notify_all();
    }

    // Sends an input report, and returns when the reader has dealt with it and is back for the next.
    void Report(std::uint8_t bits) {
        Deliver([bits](auto& input) {
            input.bits = bits;
            return jov::result_e::Success;
        });
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, kPatience, [this] { return m_pending.empty() && m_waitingReaders > 0; });
    }

    // Returns the bytes sent so far and starts afresh.
    Bytes TakeSent() {
        const std::lock_guard lock(m_mutex);
        return std::exchange(m_sent, {});
    }

    int OpenChannels() {
        const std::lock_guard lock(m_mutex);
        return m_openChannels;
    }

private:
    class Channel final : public jov::CallControl {
    public:
        explicit Channel(std::shared_ptr<FakeHeadset> headset) : m_pHeadset(std::move(headset)) {
            const std::lock_guard lock(m_pHeadset->m_mutex);
            ++m_pHeadset->m_openChannels;
        }

        ~Channel() override {
            const std::lock_guard lock(m_pHeadset->m_mutex);
            --m_pHeadset->m_openChannels;
        }

        jov::result_e send(const Output& output, const std::chrono::milliseconds&) override {
            const std::lock_guard lock(m_pHeadset->m_mutex);
            m_pHeadset->m_sent.push_back(output.bits);
            return m_pHeadset->onSend();
        }

        jov::result_e receive(Input& input, const std::chrono::milliseconds&) override {
            auto& headset = *m_pHeadset;
            std::unique_lock lock(headset.m_mutex);
            ++headset.m_waitingReaders;
            headset.m_changed.notify_all();
            headset.m_changed.wait(lock, [&] { return m_bCancelled || !headset.m_pending.empty(); });
            --headset.m_waitingReaders;
            if (m_bCancelled) {
                return jov::result_e::IoAborted;
            }
            const auto reception = std::move(headset.m_pending.front());
            headset.m_pending.pop_front();
            return reception(input);
        }

        jov::result_e cancel_io() override {
            const std::lock_guard lock(m_pHeadset->m_mutex);
            m_bCancelled = true;
            m_pHeadset->m_changed.notify_all();
            return jov::result_e::Success;
        }

    private:
        const std::shared_ptr<FakeHeadset> m_pHeadset;
        bool m_bCancelled = false;  // Guarded by the headset's mutex.
    };

    std::mutex m_mutex;  // Guards all that follows.
    std::condition_variable m_changed;
    std::deque<Reception> m_pending;
    Bytes m_sent;
    int m_waitingReaders = 0;
    int m_openChannels = 0;
};

}  // namespace telk::test
