#pragma once

// Compares two printed documents: equal, except that numbers may differ in their last float digits.

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace quellmar::stratolattice::fuzz {

inline bool startsNumber(const char* p) {
    return (*p >= '0' && *p <= '9') || ((*p == '-' || *p == '.') && p[1] >= '0' && p[1] <= '9');
}

/// True when the texts are the same but for numbers that agree to about seven digits.
inline bool similarText(const std::string& a, const std::string& b) {
    const char* p = a.c_str();
    const char* q = b.c_str();
    while (*p != '\0' && *q != '\0') {
        if (startsNumber(p) && startsNumber(q)) {
            char* pe = nullptr;
            char* qe = nullptr;
            const double x = std::strtod(p, &pe);
            const double y = std::strtod(q, &qe);
            const bool close = x == y || std::fabs(x - y) <= 1e-6 * std::fmax(std::fabs(x), std::fabs(y));
            if (!close || pe == p || qe == q) return false;
            p = pe, q = qe;
            continue;
        }
        if (*p++ != *q++) return false;
    }
    return *p == *q;
}

}  // namespace quellmar::stratolattice::fuzz
