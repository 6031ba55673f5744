#pragma once

namespace quellmar::platform::core::units {

struct NumberFormatRow {
    wchar_t const* name;
    int format;
};

/// The names of the number formats; the library attaches no behaviour to them.
inline constexpr NumberFormatRow kNumberFormats[] = {
    {L"Exponential", 0}, {L"exponential", 1}, {L"FixedPoint", 2}, {L"General", 3},
    {L"general", 4},     {L"Number", 5},      {L"Fraction", 6},
};

/// The answer of a failed format-name lookup.
inline constexpr int kNoNumberFormat = 0x7FFFFFFF;

}  // namespace quellmar::platform::core::units
