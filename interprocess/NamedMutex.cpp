#include "interprocess/NamedMutex.h"

#include <utility>

#include <sys/types.h>

#include <boost/interprocess/sync/named_mutex.hpp>

#include "util/Mutex.h"
#include "util/NoDestructor.h"

namespace telk::interprocess {
namespace {

namespace bip = boost::interprocess;

// Held while a handle is opened or closed. The C library keeps the handles of a process in one table, under a lock of
// its own that ThreadSanitizer cannot see; this one shows it the same order.
NoDestructor<telk::Mutex> g_handleMutex;

}  // namespace

CNamedMutex::CNamedMutex(std::string name) : m_name(std::move(name)) {}

CNamedMutex::~CNamedMutex() {
    Close();
}

bool CNamedMutex::Open() {
    const telk::MutexLock lock(*g_handleMutex);
    try {
        m_pMutex = std::make_unique<bip::named_mutex>(bip::open_only, m_name.c_str());
        return true;
    } catch (const Error& error) {
        if (!IsNotFound(error)) {
            throw;
        }
        return false;
    }
}

void CNamedMutex::Create(int permissions) {
    const telk::MutexLock lock(*g_handleMutex);
    m_pMutex = std::make_unique<bip::named_mutex>(bip::open_or_create, m_name.c_str(),
                                                  bip::permissions(static_cast<mode_t>(permissions)));
}

void CNamedMutex::Close() {
    const telk::MutexLock lock(*g_handleMutex);
    m_pMutex.reset();
}

bool CNamedMutex::Remove() {
    return bip::named_mutex::remove(m_name.c_str());
}

bool CNamedMutex::TryLock() {
    return m_pMutex && m_pMutex->try_lock();
}

void CNamedMutex::Unlock() noexcept {
    try {
        if (m_pMutex) {
            m_pMutex->unlock();
        }
    } catch (const Error&) {
        // A mutex that stays locked looks abandoned to the other processes, and they recover it.
    }
}

}  // namespace telk::interprocess
