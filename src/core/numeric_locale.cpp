#include "core/numeric_locale.h"

namespace quellmar::stratolattice::core {

namespace {

// One "C" locale for the process, made on first use and never freed. It copies nothing of the global
// locale, which a host may be setting on another thread at that moment.
locale_t cLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

}  // namespace

ScopedCNumericLocale::ScopedCNumericLocale() {
    // Without the locale (no memory for it) numbers follow the thread's locale as it is.
    if (const locale_t c = cLocale(); c != nullptr) previous_ = uselocale(c);
}

ScopedCNumericLocale::~ScopedCNumericLocale() {
    if (previous_ != nullptr) uselocale(previous_);
}

}  // namespace quellmar::stratolattice::core
