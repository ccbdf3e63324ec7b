#include "interprocess/NamedMutex.h"

#include <utility>

#include <boost/interprocess/sync/named_mutex.hpp>

namespace telk::interprocess {

namespace bip = boost::interprocess;

CNamedMutex::CNamedMutex(std::string name) : m_name(std::move(name)) {}

CNamedMutex::~CNamedMutex() = default;

bool CNamedMutex::Open() {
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
    m_pMutex = std::make_unique<bip::named_mutex>(bip::open_or_create, m_name.c_str(), bip::permissions(permissions));
}

void CNamedMutex::Close() {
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
