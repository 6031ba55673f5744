#pragma once

#include <locale.h>

namespace quellmar::stratolattice::package {

/// For its lifetime, gives the calling thread a locale of its own whose numeric category is "C", so that
/// numbers print and parse with "."; the thread's previous locale (its own or the global one) comes back
/// on destruction. Other threads are not touched.
class ScopedCNumericLocale {
public:
    ScopedCNumericLocale();
    ~ScopedCNumericLocale();
    ScopedCNumericLocale(const ScopedCNumericLocale&) = delete;
    ScopedCNumericLocale& operator=(const ScopedCNumericLocale&) = delete;

private:
    locale_t own_ = nullptr;
    locale_t previous_ = nullptr;
};

}  // namespace quellmar::stratolattice::package
