#pragma once

#include <utility>

namespace telk {

// Makes a call when its scope ends, however that ends. The call must not throw.
template <typename Call>
class ScopeExit {
public:
    explicit ScopeExit(Call call) : m_call(std::move(call)) {}
    ~ScopeExit() { m_call(); }

    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    Call m_call;
};

}  // namespace telk
