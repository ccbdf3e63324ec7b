#pragma once

namespace telk::test {

// Gives this process and its children a file system in which /dev/shm, /tmp, /Applications and /Library are their own
// and empty, so that they share no semaphore, region or installed application with the machine or with another test.
// Where the system has no private mounts, waits instead until no other such process of this build runs.
//
// Must be called before the process starts a thread.
void EnterSandbox();

// Whether the process got its own file system. A test that installs an application skips itself without one.
bool IsSandboxed();

}  // namespace telk::test
