#pragma once

#include <locale.h>

namespace quellmar::stratolattice::core {

/// For its lifetime, gives the calling thread the "C" locale, so that numbers print and parse with "." and
/// the JSON library, which asks the thread's locale for its decimal point, reads and writes them so under
/// any process locale; the thread's previous locale (its own or the global one) comes back on destruction.
/// Other threads are not touched. Scopes nest.
class ScopedCNumericLocale {
public:
    ScopedCNumericLocale();
    ~ScopedCNumericLocale();
    ScopedCNumericLocale(const ScopedCNumericLocale&) = delete;
    ScopedCNumericLocale& operator=(const ScopedCNumericLocale&) = delete;

private:
    locale_t previous_ = nullptr;
};

}  // namespace quellmar::stratolattice::core
