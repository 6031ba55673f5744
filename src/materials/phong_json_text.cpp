/*
 * Prints a SimplePhong tree through the core JSON printer, with formatPhongNumber supplying the
 * text of its numbers.
 */
#include "materials/phong_json_text.h"

#include "core/json.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>

namespace quellmar::stratolattice::package {

std::string formatPhongNumber(double x) {
    if (!std::isfinite(x)) return "null";
    char text[128];
    // The range test comes first because casting a double outside the int range is undefined.
    if (x >= INT_MIN && x <= INT_MAX && std::fabs(x - static_cast<int>(x)) <= DBL_EPSILON) {
        std::snprintf(text, sizeof text, "%d", static_cast<int>(x));
    } else if (std::fabs(std::floor(x) - x) <= DBL_EPSILON && std::fabs(x) < 1e60) {
        // Below 1e60 a whole value has at most 61 characters with its sign, so it fits the buffer.
        std::snprintf(text, sizeof text, "%.0f", x);
    } else if (std::fabs(x) < 1e-6 || std::fabs(x) > 1e9) {
        std::snprintf(text, sizeof text, "%e", x);
    } else {
        std::snprintf(text, sizeof text, "%f", x);
    }
    return text;
}

std::string printPhongJson(const cJSON* root) {
    core::json::PrintStyle style;
    style.pretty = true;
    style.number = &formatPhongNumber;
    style.emptyObjectOutdented = true;
    return core::json::print(root, style);
}

}  // namespace quellmar::stratolattice::package
