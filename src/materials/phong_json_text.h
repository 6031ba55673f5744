#pragma once

#include <cjson/cJSON.h>

#include <string>

namespace quellmar::stratolattice::package {

/// The number text of a SimplePhong document: an integer when the value is one (within 2^-52), else
/// "%.0f" for whole values, "%e" below 1e-6 or above 1e9 in magnitude, "%f" otherwise; "null" when the
/// value is not finite. Expects the numeric locale "C".
std::string formatPhongNumber(double value);

/// Prints a tree as the formatted SimplePhong text: tab indentation, one member a line, arrays on one
/// line, an empty object's brace one tab to the left of its opening line, no final line feed.
std::string printPhongJson(const cJSON* root);

}  // namespace quellmar::stratolattice::package
