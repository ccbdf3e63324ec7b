#include "platform/corefoundation/RunLoop.h"

#include <chrono>

namespace telk::standin {
namespace {

// A source that a client made, and signals itself.
struct ClientSource final : Source {
    explicit ClientSource(const CFRunLoopSourceContext& given) : context(given) {}

    const CFRunLoopSourceContext context;
    bool signalled = false;
};

CFRunLoopRef CurrentLoop() {
    thread_local const auto loop = Ref<RunLoop>::Adopt(new RunLoop);
    return ToClient<CFRunLoopRef>(loop.Get());
}

}  // namespace

void Source::Signal(Event event) {
    static std::uint64_t queued = 0;  // Guarded by the lock.
    m_pending.push_back({queued++, std::move(event)});
}

void Source::Post(Event event) {
    Signal(std::move(event));
    if (m_loop != nullptr) {
        m_loop->WakeUp();
    }
}

void Source::Invalidate() {
    if (m_loop != nullptr) {
        m_loop->Remove(*this);
    }
    m_pending.clear();
}

RunLoop::~RunLoop() {
    for (const auto& source : m_sources) {
        source->m_loop = nullptr;
    }
}

RunLoop& RunLoop::InMode(CFRunLoopRef loop, CFRunLoopMode mode) {
    if (mode != kCFRunLoopDefaultMode) {
        Misuse("a run-loop mode other than the default one");
    }
    return As<RunLoop>(loop);
}

void RunLoop::Add(Source& source) {
    if (source.IsScheduled()) {
        Misuse("a source that is scheduled twice");
    }
    source.m_loop = this;
    m_sources.emplace_back(source);
    WakeUp();
}

void RunLoop::Remove(Source& source) {
    if (source.m_loop != this) {
        Misuse("a source that is taken from a loop it is not in");
    }
    source.m_loop = nullptr;
    std::erase_if(m_sources, [&](const Ref<Source>& held) { return held.Get() == &source; });
}

CFRunLoopRunResult RunLoop::Run(Lock& lock, CFTimeInterval seconds, bool returnAfterEvent) {
    using Clock = std::chrono::steady_clock;
    const auto deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    m_stopped = false;
    while (!m_sources.empty()) {
        if (!DeliverOldestEvent(lock)) {
            m_wakeUp.wait_until(lock, deadline);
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
    m_stopped = true;
    WakeUp();
}

bool RunLoop::DeliverOldestEvent(Lock& lock) {
    std::deque<Source::Pending>* oldest = nullptr;
    for (const auto& source : m_sources) {
        auto& pending = source->m_pending;
        if (!pending.empty() && (oldest == nullptr || pending.front().order < oldest->front().order)) {
            oldest = &pending;
        }
    }
    if (oldest == nullptr) {
        return false;
    }
    const Source::Event event = std::move(oldest->front().event);
    oldest->pop_front();
    event(lock);
    if (!lock.owns_lock()) {
        lock.lock();
    }
    return true;
}

}  // namespace telk::standin

using namespace telk::standin;

const CFRunLoopMode kCFRunLoopDefaultMode = CFSTR("kCFRunLoopDefaultMode");

CFRunLoopRef CFRunLoopGetCurrent() {
    return Intercept(__func__) ? nullptr : CurrentLoop();
}

CFRunLoopRunResult CFRunLoopRunInMode(CFRunLoopMode mode, CFTimeInterval seconds, Boolean returnAfterSourceHandled) {
    if (const auto result = Intercept(__func__)) {
        return static_cast<CFRunLoopRunResult>(*result);
    }
    Lock lock;
    return RunLoop::InMode(CurrentLoop(), mode).Run(lock, seconds, returnAfterSourceHandled != 0);
}

void CFRunLoopStop(CFRunLoopRef loop) {
    const Lock lock;
    As<RunLoop>(loop).Stop();
}

void CFRunLoopWakeUp(CFRunLoopRef loop) {
    const Lock lock;
    As<RunLoop>(loop).WakeUp();
}

void CFRunLoopAddSource(CFRunLoopRef loop, CFRunLoopSourceRef source, CFRunLoopMode mode) {
    const Lock lock;
    RunLoop::InMode(loop, mode).Add(As<Source>(source));
}

void CFRunLoopRemoveSource(CFRunLoopRef loop, CFRunLoopSourceRef source, CFRunLoopMode mode) {
    const Lock lock;
    RunLoop::InMode(loop, mode).Remove(As<Source>(source));
}

CFRunLoopSourceRef CFRunLoopSourceCreate(CFAllocatorRef /*allocator*/, CFIndex /*order*/,
                                         CFRunLoopSourceContext* context) {
    return ToClient<CFRunLoopSourceRef>(new ClientSource(*context));
}

void CFRunLoopSourceSignal(CFRunLoopSourceRef source) {
    const Lock lock;
    auto& client = As<ClientSource>(source);
    if (std::exchange(client.signalled, true)) {
        return;
    }
    client.Signal([&client](Lock& held) {
        client.signalled = false;
        const CFRunLoopSourceContext context = client.context;
        held.unlock();
        if (context.perform != nullptr) {
            context.perform(context.info);
        }
    });
}
