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

// A queue of events for the run loop that it was added to, of which there is at most one. Its lock comes before that of
// the loop.
class Source : public Object {
public:
    // Runs on the loop's thread without any lock of the stand-in.
    using Event = std::function<void()>;

    Source() : Object("CFRunLoopSource") {}

    bool IsScheduled() const;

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

    void Queue(Event event, bool wake);

    mutable Mutex m_mutex;
    RunLoop* m_loop = nullptr;      // Guarded by m_mutex.
    std::deque<Pending> m_pending;  // Guarded by m_mutex.
};

// The run loop of one thread. It delivers the events of all its sources in the order in which they were queued.
class RunLoop final : public Object {
public:
    RunLoop() : Object("CFRunLoop") {}
    ~RunLoop() override;

    // The loop behind a client's reference, which must be named together with the default mode.
    static RunLoop& InMode(CFRunLoopRef loop, CFRunLoopMode mode);

    void Add(Source& source);
    void Remove(Source& source);

    CFRunLoopRunResult Run(CFTimeInterval seconds, bool returnAfterEvent);
    void Stop();
    void WakeUp();

private:
    // Called without the lock.
    bool DeliverOldestEvent();

    Mutex m_mutex;
    std::vector<Ref<Source>> m_sources;  // Guarded by m_mutex.
    std::condition_variable m_wakeUp;
    std::uint64_t m_wakeUps = 0;  // Guarded by m_mutex.
    bool m_stopped = false;       // Guarded by m_mutex.
};

}  // namespace telk::standin
