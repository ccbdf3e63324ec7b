#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <IOKit/IOReturn.h>

// The tests' side of the stand-in.
#pragma GCC visibility push(default)
namespace telk::standin {

// The type of every object, handle and user client that is alive. Constants and the plugged devices do not count, so
// the list is empty once everything was given back and the threads with a run loop have ended.
std::vector<std::string> LiveObjects();

// Steps in before every call of one name, on any thread, for as long as it lives. The name is that of the function or
// of the entry in a function table, for any call whose failure the library handles. One per name at a time.
class Interception {
public:
    // Runs on the caller's thread without any lock. A code makes the call fail with it, or answer null where it returns
    // no code; an empty answer lets the call go ahead.
    using Handler = std::function<std::optional<IOReturn>()>;

    Interception(std::string call, Handler handler);
    // Makes every such call fail.
    explicit Interception(std::string call, IOReturn code = kIOReturnError);
    ~Interception();

    Interception(const Interception&) = delete;
    Interception& operator=(const Interception&) = delete;

private:
    const std::string m_call;
};

// Makes the process count as privileged, as one that root runs or that holds the entitlement to capture USB devices
// does, for as long as it lives. Without one the process is a host, which is refused what needs the privilege.
class Privilege {
public:
    Privilege();
    ~Privilege();

    Privilege(const Privilege&) = delete;
    Privilege& operator=(const Privilege&) = delete;
};

}  // namespace telk::standin
#pragma GCC visibility pop
