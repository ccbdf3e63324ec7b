#pragma once

#include <string>

#include <boost/property_tree/ptree_fwd.hpp>

#include "ipc/IPCMessage.h"
#include "ipc/ISecureIPCLogger.h"

namespace telk_sdk::internal::secure_ipc {

class IJsonMessageUtil {
public:
    virtual ~IJsonMessageUtil() = default;

    // A message of no known kind is written as an empty object.
    virtual std::string MessageToJsonStr(const CIPCMessage& message) = 0;
    // Takes any text. What cannot be read is logged, and gives a field's default or a message of kind MSG_UNKNOWN.
    virtual CIPCMessage JsonStrToMessage(const std::string& text) = 0;
    // The kind's name on the wire.
    virtual std::string GetString(Events event) const = 0;
};

// Writes messages as the JSON texts that cross the channel, and reads them back. Owned by the channel client. It keeps
// no state, so any thread may call it.
class CJsonMessageUtil final : public IJsonMessageUtil {
public:
    explicit CJsonMessageUtil(ISecureIPCLogger& logger);

    std::string MessageToJsonStr(const CIPCMessage& message) override;
    CIPCMessage JsonStrToMessage(const std::string& text) override;
    std::string GetString(Events event) const override;

private:
    boost::property_tree::ptree CreateJSON(const CIPCMessage& message) const;
    CIPCMessage CreateIPCMessage(const boost::property_tree::ptree& tree);
    Events GetMessageEvent(const boost::property_tree::ptree& tree);
    void LogFailures(const std::string& errorText);

    ISecureIPCLogger& m_logger;
};

}  // namespace telk_sdk::internal::secure_ipc
