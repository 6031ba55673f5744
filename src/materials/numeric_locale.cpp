#include "materials/numeric_locale.h"

namespace quellmar::stratolattice::package {

ScopedCNumericLocale::ScopedCNumericLocale() {
    const locale_t base = duplocale(uselocale(nullptr));
    if (base == nullptr) return;
    own_ = newlocale(LC_NUMERIC_MASK, "C", base);
    if (own_ == nullptr) {
        // newlocale leaves its base alone on failure; numbers then follow the thread's locale as it is.
        freelocale(base);
        return;
    }
    previous_ = uselocale(own_);
}

ScopedCNumericLocale::~ScopedCNumericLocale() {
    if (own_ == nullptr) return;
    uselocale(previous_);
    freelocale(own_);
}

}  // namespace quellmar::stratolattice::package
