/*
 * Delivers queued events on the thread that runs the loop. Signal and Post put an event on a
 * Source from whatever thread they are called on, and Run takes the events one at a time, in
 * queueing order across the loop's sources, and calls them with no lock held. The count m_wakeUps
 * records each reason to look again, so that none is lost between a look and a wait. The CFRunLoop
 * functions at the end translate the client's references and pass the calls on.
 */
#include "platform/corefoundation/RunLoop.h"

#include <algorithm>
#include <chrono>

namespace telk::standin {
namespace {

// A source that a client made, and signals itself.
struct ClientSource final : Source {
    // The context is copied, so the client's own struct may go once the source exists. Its info
    // pointer is kept as given and not retained.
    explicit ClientSource(const CFRunLoopSourceContext& given) : context(given) {}

    const CFRunLoopSourceContext context;
    // True from a signal until just before its callback, which merges repeated signals into one
    // event.
    std::atomic<bool> signalled = false;
};

// A thread gets its loop on first use and holds a reference to it until the thread ends.
CFRunLoopRef CurrentLoop() {
    thread_local const auto loop = Ref<RunLoop>::Adopt(new RunLoop);
    return ToClient<CFRunLoopRef>(loop.Get());
}

}  // namespace

bool Source::IsScheduled() const {
    const Guard guard(m_mutex);
    return m_loop != nullptr;
}

void Source::Signal(Event event) {
    Queue(std::move(event), false);
}

void Source::Post(Event event) {
    Queue(std::move(event), true);
}

void Source::Queue(Event event, bool wake) {
    static std::atomic<std::uint64_t> queued = 0;
    const Guard guard(m_mutex);
    // The counter is shared by all sources and drawn under this source's lock, so the numbers
    // within one queue rise and its front is its oldest event.
    m_pending.push_back({queued.fetch_add(1, std::memory_order_relaxed), std::move(event)});
    if (wake && m_loop != nullptr) {
        // The source's lock is still held, which keeps the loop alive for this call: its
        // destructor needs the same lock to clear m_loop.
        m_loop->WakeUp();
    }
}

void Source::Invalidate() {
    Guard guard(m_mutex);
    RunLoop* const loop = m_loop;
    // Remove takes this lock itself, and the mutex is not recursive.
    guard.unlock();
    if (loop != nullptr) {
        loop->Remove(*this);
    }
    // What the events hold goes without the lock.
    guard.lock();
    const auto forgotten = std::exchange(m_pending, {});
    guard.unlock();
}

// A source may outlive the loop when others hold references to it. With m_loop cleared it can join
// another loop, and Queue does not wake a dead one.
RunLoop::~RunLoop() {
    for (const auto& source : m_sources) {
        const Guard guard(source->m_mutex);
        source->m_loop = nullptr;
    }
}

RunLoop& RunLoop::InMode(CFRunLoopRef loop, CFRunLoopMode mode) {
    // Comparing pointers is enough, because constant strings with the same text share one object.
    if (mode != kCFRunLoopDefaultMode) {
        Misuse("a run-loop mode other than the default one");
    }
    return As<RunLoop>(loop);
}

void RunLoop::Add(Source& source) {
    {
        // The source is claimed under its own lock first, so of two threads that add it at once
        // only one gets past the check.
        const Guard guard(source.m_mutex);
        if (source.m_loop != nullptr) {
            Misuse("a source that is scheduled twice");
        }
        source.m_loop = this;
    }
    const Guard guard(m_mutex);
    m_sources.emplace_back(source);
    // The source may bring events that were queued while it had no loop to wake, so a waiting Run
    // has to look again.
    ++m_wakeUps;
    m_wakeUp.notify_one();
}

void RunLoop::Remove(Source& source) {
    {
        const Guard guard(source.m_mutex);
        if (source.m_loop != this) {
            Misuse("a source that is taken from a loop it is not in");
        }
        source.m_loop = nullptr;
    }
    // The loop's own reference may be the last one.
    Ref<Source> held;
    // Locked after held was declared, so the lock is gone before held gives up its reference.
    const Guard guard(m_mutex);
    const auto found = std::find_if(m_sources.begin(), m_sources.end(),
                                    [&](const Ref<Source>& each) { return each.Get() == &source; });
    if (found != m_sources.end()) {
        held = std::move(*found);
        m_sources.erase(found);
    }
}

// Returns at once when there are no sources. With 0 seconds it makes a single pass, which delivers
// one event at most.
CFRunLoopRunResult RunLoop::Run(CFTimeInterval seconds, bool returnAfterEvent) {
    using Clock = std::chrono::steady_clock;
    const auto deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    Guard guard(m_mutex);
    // A Stop from before this run has no effect on it.
    m_stopped = false;
    while (!m_sources.empty()) {
        // Read before the search for events. If one is posted between the search and the wait, the
        // count moves on, say from 7 to 8, and the wait ends at once instead of sleeping until the
        // deadline.
        const std::uint64_t seen = m_wakeUps;
        guard.unlock();
        const bool delivered = DeliverOldestEvent();
        guard.lock();
        if (!delivered) {
            m_wakeUp.wait_until(guard, deadline, [&] { return m_wakeUps != seen; });
        } else if (returnAfterEvent) {
            return kCFRunLoopRunHandledSource;
        }
        if (m_stopped) {
            return kCFRunLoopRunStopped;
        }
        if (Clock::now() >= deadline) {
            return kCFRunLoopRunTimedOut;
        }
    }
    return kCFRunLoopRunFinished;
}

void RunLoop::Stop() {
    const Guard guard(m_mutex);
    m_stopped = true;
    // The wait in Run tests only this count, so setting m_stopped alone would not end it.
    ++m_wakeUps;
    m_wakeUp.notify_one();
}

void RunLoop::WakeUp() {
    const Guard guard(m_mutex);
    ++m_wakeUps;
    m_wakeUp.notify_one();
}

bool RunLoop::DeliverOldestEvent() {
    std::vector<Ref<Source>> sources;
    {
        const Guard guard(m_mutex);
        // The copy lets the sources be locked without holding the loop's lock, which must come
        // second, and its references keep them alive until the event has run.
        sources = m_sources;
    }
    Source::Event event;
    for (bool found = false; !found;) {
        Source* oldest = nullptr;
        std::uint64_t order = 0;
        for (const auto& source : sources) {
            const Guard guard(source->m_mutex);
            const auto& pending = source->m_pending;
            // Of two sources whose first events are numbered 12 and 9, the one with 9 is chosen.
            if (source->m_loop == this && !pending.empty() && (oldest == nullptr || pending.front().order < order)) {
                oldest = source.Get();
                order = pending.front().order;
            }
        }
        if (oldest == nullptr) {
            return false;
        }
        // Another thread may have taken the source away meanwhile.
        const Guard guard(oldest->m_mutex);
        // The source was unlocked since the search, so its front is compared with the number
        // found. If it has changed, the search starts over.
        if (oldest->m_loop == this && !oldest->m_pending.empty() && oldest->m_pending.front().order == order) {
            event = std::move(oldest->m_pending.front().event);
            oldest->m_pending.pop_front();
            found = true;
        }
    }
    // No lock is held by now, so the event may queue more events or add and remove sources.
    event();
    return true;
}

}  // namespace telk::standin

using namespace telk::standin;

const CFRunLoopMode kCFRunLoopDefaultMode = CFSTR("kCFRunLoopDefaultMode");

CFRunLoopRef CFRunLoopGetCurrent() {
    return Intercept(__func__) ? nullptr : CurrentLoop();
}

CFRunLoopRunResult CFRunLoopRunInMode(CFRunLoopMode mode, CFTimeInterval seconds, Boolean returnAfterSourceHandled) {
    // An ordered code becomes the result of the run, so an interception can feign a timeout or a
    // stop.
    if (const auto result = Intercept(__func__)) {
        return static_cast<CFRunLoopRunResult>(*result);
    }
    return RunLoop::InMode(CurrentLoop(), mode).Run(seconds, returnAfterSourceHandled != 0);
}

void CFRunLoopStop(CFRunLoopRef loop) {
    As<RunLoop>(loop).Stop();
}

void CFRunLoopWakeUp(CFRunLoopRef loop) {
    As<RunLoop>(loop).WakeUp();
}

void CFRunLoopAddSource(CFRunLoopRef loop, CFRunLoopSourceRef source, CFRunLoopMode mode) {
    RunLoop::InMode(loop, mode).Add(As<Source>(source));
}

void CFRunLoopRemoveSource(CFRunLoopRef loop, CFRunLoopSourceRef source, CFRunLoopMode mode) {
    RunLoop::InMode(loop, mode).Remove(As<Source>(source));
}

CFRunLoopSourceRef CFRunLoopSourceCreate(CFAllocatorRef /*allocator*/, CFIndex /*order*/,
                                         CFRunLoopSourceContext* context) {
    return ToClient<CFRunLoopSourceRef>(new ClientSource(*context));
}

void CFRunLoopSourceSignal(CFRunLoopSourceRef source) {
    auto& client = As<ClientSource>(source);
    if (client.signalled.exchange(true)) {
        return;
    }
    // The captured reference stays valid, because the event sits in the source's own queue and the
    // loop holds the source while it runs.
    client.Signal([&client] {
        // Cleared before the callback, so that a signal given during it queues a new event instead
        // of being dropped.
        client.signalled = false;
        if (client.context.perform != nullptr) {
            client.context.perform(client.context.info);
        }
    });
}
