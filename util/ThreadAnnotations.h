#pragma once

// The attributes of clang's analysis of locks, which -Wthread-safety turns into warnings. Other compilers see nothing.
//
//     Mutex m_recordMutex;
//     stBLSharedMemRecord m_localRecord GUARDED_BY(m_recordMutex);
//     void PublishLocked() REQUIRES(m_recordMutex);

#if defined(__clang__)
#define TELK_THREAD_ANNOTATION(x) __attribute__((x))
#else
#define TELK_THREAD_ANNOTATION(x)
#endif

// A type whose objects are locks.
#define CAPABILITY(name) TELK_THREAD_ANNOTATION(capability(name))
// A type whose objects hold a lock from construction to destruction.
#define SCOPED_CAPABILITY TELK_THREAD_ANNOTATION(scoped_lockable)

// A field that is read and written only with the lock held.
#define GUARDED_BY(lock) TELK_THREAD_ANNOTATION(guarded_by(lock))
// A pointer whose target is read and written only with the lock held.
#define PT_GUARDED_BY(lock) TELK_THREAD_ANNOTATION(pt_guarded_by(lock))

// A function that its caller calls with the locks held, or without them.
#define REQUIRES(...) TELK_THREAD_ANNOTATION(requires_capability(__VA_ARGS__))
#define REQUIRES_SHARED(...) TELK_THREAD_ANNOTATION(requires_shared_capability(__VA_ARGS__))
#define EXCLUDES(...) TELK_THREAD_ANNOTATION(locks_excluded(__VA_ARGS__))

// A function that takes or gives up the locks; with none named, the object that it is called on.
#define ACQUIRE(...) TELK_THREAD_ANNOTATION(acquire_capability(__VA_ARGS__))
#define ACQUIRE_SHARED(...) TELK_THREAD_ANNOTATION(acquire_shared_capability(__VA_ARGS__))
#define RELEASE(...) TELK_THREAD_ANNOTATION(release_capability(__VA_ARGS__))
#define RELEASE_SHARED(...) TELK_THREAD_ANNOTATION(release_shared_capability(__VA_ARGS__))
#define TRY_ACQUIRE(...) TELK_THREAD_ANNOTATION(try_acquire_capability(__VA_ARGS__))

// A function that returns a reference to the lock.
#define RETURN_CAPABILITY(lock) TELK_THREAD_ANNOTATION(lock_returned(lock))

// A function that returns only when the calling thread holds the lock.
#define ASSERT_CAPABILITY(lock) TELK_THREAD_ANNOTATION(assert_capability(lock))

// A function whose body the analysis skips. Each use says, beside it, why the analysis cannot follow it.
#define NO_THREAD_SAFETY_ANALYSIS TELK_THREAD_ANNOTATION(no_thread_safety_analysis)
