#include "jov/base/thread.h"

#include <thread>
#include <utility>

#include "util/ThreadChecks.h"

namespace vorn::jov {
namespace {

enum class state_e {
    Idle,
    Running,
    Stopping,  // Asked to stop, or the function has returned.
    Joining,
};

// Points into the worker's own frame. Unlike a thread-local string it cannot be destroyed before the last log line of
// a thread that is ending.
thread_local const char* thread_local_name = "";

}  // namespace

// The life cycle of a thread.
struct thread::control_t {
    control_t(std::string thread_name, std::shared_ptr<SyncToken> sync_token)
        : token(std::move(sync_token)), name(std::move(thread_name)) {}

    bool on_worker() const REQUIRES(token->mutex()) { return worker_id == std::this_thread::get_id(); }

    void request_stop(const SyncToken::lock_t& lock) REQUIRES(token->mutex()) {
        if (state == state_e::Running) {
            state = state_e::Stopping;
            token->request_stop(lock);
        }
    }

    // Gives the caller's lock up for the join and takes it back, through the caller's guard, which the analysis
    // cannot see.
    void join(SyncToken::lock_t& lock) REQUIRES(token->mutex()) NO_THREAD_SAFETY_ANALYSIS {
        if (state == state_e::Idle) {
            return;
        }
        if (state == state_e::Joining) {
            // The worker cannot wait for a join that waits for it.
            while (state == state_e::Joining && !on_worker()) {
                token->wait(lock);
            }
            return;
        }
        if (on_worker()) {
            worker.detach();
        } else {
            std::thread ending = std::move(worker);
            state = state_e::Joining;
            token->notify();
            lock.unlock();
            ending.join();
            lock.lock();
        }
        worker_id = {};
        state = state_e::Idle;
        token->notify();
    }

    void thread_function(const std::string& worker_name, std::function<void()>& function) {
        telk::MarkLibraryThread();
        thread_local_name = worker_name.c_str();
        try {
            function();
        } catch (...) {
            // Ends this worker only, and never the host's process.
        }
        // What the function holds goes outside the lock: it may be the last reference to the thread's owner.
        function = nullptr;
        thread_local_name = "";

        const SyncToken::lock_t lock(token->acquire_lock());
        // A worker that was let go has no say in the state, which may be its successor's by now.
        if (on_worker()) {
            worker_id = {};  // The system may give the id to another thread as soon as this one is joined.
            if (state == state_e::Running) {
                state = state_e::Stopping;
            }
        }
        token->notify();
    }

    const std::shared_ptr<SyncToken> token;
    std::string name GUARDED_BY(token->mutex());
    state_e state GUARDED_BY(token->mutex()) = state_e::Idle;
    std::thread worker GUARDED_BY(token->mutex());
    // Stays while another thread has taken the worker to join it.
    std::thread::id worker_id GUARDED_BY(token->mutex());
};

thread::thread(std::string name) : thread(std::move(name), std::make_shared<SyncToken>()) {}

thread::thread(std::string name, std::shared_ptr<SyncToken> token)
    : control_(std::make_shared<control_t>(std::move(name), std::move(token))) {}

thread::~thread() {
    sync();
}

thread::error_code thread::run(std::function<void()>&& function) {
    SyncToken::lock_t lock(control_->token->acquire_lock());
    while (control_->state != state_e::Idle) {
        if (control_->state == state_e::Running || (control_->state == state_e::Joining && control_->on_worker())) {
            return error_code::AlreadyRunning;
        }
        control_->join(lock);
    }
    control_->token->reset();
    control_->worker = std::thread([control = control_, name = control_->name, body = std::move(function)]() mutable {
        control->thread_function(name, body);
    });
    control_->worker_id = control_->worker.get_id();
    control_->state = state_e::Running;
    return error_code::Started;
}

thread::error_code thread::run(std::function<void()>&& function, std::string name) {
    {
        const SyncToken::lock_t lock(control_->token->acquire_lock());
        control_->name = std::move(name);
    }
    return run(std::move(function));
}

void thread::request_stop() {
    const auto control = control_;  // The worker may destroy this object as soon as it hears the request.
    const SyncToken::lock_t lock(control->token->acquire_lock());
    control->request_stop(lock);
}

void thread::join() {
    const auto control = control_;  // The worker may destroy this object on its way out.
    SyncToken::lock_t lock(control->token->acquire_lock());
    control->join(lock);
}

void thread::sync() {
    const auto control = control_;  // The worker may destroy this object on its way out.
    SyncToken::lock_t lock(control->token->acquire_lock());
    control->request_stop(lock);
    control->join(lock);
}

bool thread::is_running() const {
    const SyncToken::lock_t lock(control_->token->acquire_lock());
    return control_->state != state_e::Idle;
}

bool thread::need_to_stop() const {
    const SyncToken::lock_t lock(control_->token->acquire_lock());
    return control_->state != state_e::Running;
}

bool thread::need_to_stop(const std::chrono::milliseconds& timeout) const {
    SyncToken::lock_t lock(control_->token->acquire_lock());
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!control_->token->stop_requested() && control_->state == state_e::Running) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        control_->token->wait_until(lock, deadline);
    }
    return true;
}

std::string thread::get_this_thread_name() {
    return thread_local_name;
}

}  // namespace vorn::jov
