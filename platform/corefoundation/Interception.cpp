#include <map>
#include <memory>

#include "platform/control/Inspection.h"
#include "platform/corefoundation/Object.h"
#include "util/NoDestructor.h"

namespace telk::standin {
namespace {

using HandlerMap = std::map<std::string, std::shared_ptr<Interception::Handler>, std::less<>>;

// Guarded by the lock.
HandlerMap& Handlers() {
    static NoDestructor<HandlerMap> handlers;
    return *handlers;
}

}  // namespace

Interception::Interception(std::string call, Handler handler) : m_call(std::move(call)) {
    const Lock lock;
    if (!Handlers().emplace(m_call, std::make_shared<Handler>(std::move(handler))).second) {
        Misuse("two interceptions of one call");
    }
}

Interception::Interception(std::string call, IOReturn code) : Interception(std::move(call), [code] { return code; }) {}

Interception::~Interception() {
    const Lock lock;
    Handlers().erase(m_call);
}

std::optional<IOReturn> Intercept(std::string_view call) {
    Lock lock;
    const auto found = Handlers().find(call);
    if (found == Handlers().end()) {
        return std::nullopt;
    }
    const auto handler = found->second;
    lock.unlock();
    return (*handler)();
}

}  // namespace telk::standin
