/*
 * Keeps one process-wide table from call names to handlers, which Interception objects fill for
 * their lifetime and Intercept consults. Lookups share the lock, while adding and removing take it
 * alone.
 */
#include <map>
#include <memory>

#include "platform/control/Inspection.h"
#include "platform/corefoundation/Object.h"
#include "util/NoDestructor.h"

namespace telk::standin {
namespace {

struct HandlerTable {
    std::shared_mutex mutex;
    std::map<std::string, std::shared_ptr<Interception::Handler>, std::less<>> handlers;  // Guarded by mutex.
};

HandlerTable& Table() {
    static NoDestructor<HandlerTable> table;
    return *table;
}

}  // namespace

Interception::Interception(std::string call, Handler handler) : m_call(std::move(call)) {
    const std::unique_lock lock(Table().mutex);
    // An existing entry is left as it is and reported with false, so the first interception is
    // never silently replaced.
    if (!Table().handlers.emplace(m_call, std::make_shared<Handler>(std::move(handler))).second) {
        Misuse("two interceptions of one call");
    }
}

Interception::Interception(std::string call, IOReturn code) : Interception(std::move(call), [code] { return code; }) {}

Interception::~Interception() {
    const std::unique_lock lock(Table().mutex);
    Table().handlers.erase(m_call);
}

std::optional<IOReturn> Intercept(std::string_view call) {
    std::shared_lock lock(Table().mutex);
    const auto found = Table().handlers.find(call);
    if (found == Table().handlers.end()) {
        return std::nullopt;
    }
    // The copied pointer keeps the handler alive if its Interception is destroyed meanwhile.
    // Unlocking first lets the handler make intercepted calls itself, or create another
    // interception.
    const auto handler = found->second;
    lock.unlock();
    return (*handler)();
}

}  // namespace telk::standin
