#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include <CoreFoundation/CoreFoundation.h>

#include "platform/corefoundation/Object.h"

namespace telk::standin {

class RunLoop;

// A queue of events for the run loop that it was added to, of which there is at most one. Called with the lock held.
class Source : public Object {
public:
    // Starts with the lock held, and gives it up before it calls a client.
    using Event = std::function<void(Lock&)>;

    Source() : Object("CFRunLoopSource") {}

    bool IsScheduled() const { return m_loop != nullptr; }

    // Queues the event without waking the loop.
    void Signal(Event event);
    // Queues the event and wakes the loop.
    void Post(Event event);
    // Leaves the loop and forgets the events that were not delivered.
    void Invalidate();

private:
    friend class RunLoop;

    struct Pending {
        std::uint64_t order;
        Event event;
    };

    RunLoop* m_loop = nullptr;
    std::deque<Pending> m_pending;
};

// The run loop of one thread. It delivers the events of all its sources in the order in which they were queued.
// Called with the lock held.
class RunLoop final : public Object {
public:
    RunLoop() : Object("CFRunLoop") {}
    ~RunLoop() override;

    // The loop behind a client's reference, which must be named together with the default mode.
    static RunLoop& InMode(CFRunLoopRef loop, CFRunLoopMode mode);

    void Add(Source& source);
    void Remove(Source& source);

    CFRunLoopRunResult Run(Lock& lock, CFTimeInterval seconds, bool returnAfterEvent);
    void Stop();
    void WakeUp() { m_wakeUp.notify_one(); }

private:
    bool DeliverOldestEvent(Lock& lock);

    std::vector<Ref<Source>> m_sources;
    std::condition_variable_any m_wakeUp;
    bool m_stopped = false;
};

}  // namespace telk::standin
