#pragma once

#include <string>
#include <string_view>

#include "ipc/IPCMessage.h"

namespace telk_sdk::internal::secure_ipc {

// Carries the members of one message from their fields into a text, or the other way.
class IMembers {
public:
    virtual ~IMembers() = default;

    // Reads as empty when it is missing.
    virtual void Text(const char* key, std::string& field) = 0;
    // Written as "true" or "false".
    virtual void Flag(const char* key, bool& field, bool whenUnreadable) = 0;
    // A flag written as "1" or "0". Reads as false when it is missing or unreadable.
    virtual void Digit(const char* key, bool& field) = 0;
};

struct MessageKind {
    Events event;
    const char* name;
    // Goes through the kind's members in their order on the wire; serves both writing and reading.
    void (*handler)(IMembers& members, CIPCMessage& message);
    const char* lineWhenRead = nullptr;
};

// Null for a value that is no kind, MSG_UNKNOWN included.
const MessageKind* FindKind(Events event);
// MSG_UNKNOWN unless the text is exactly a kind's name.
Events EventNamed(std::string_view name);

}  // namespace telk_sdk::internal::secure_ipc
