/*
 * Holds the dimension tag, seven exponents compared index by index, and the algebra of converters.
 * A product multiplies factors and adds tags; a quotient divides factors and subtracts tags.
 * Operators that take a LinearConverter first reduce it to a GenericConverter and then use the two
 * generic operators, so their result has no offset.
 */
#include <stratolattice/units/unit_converter.h>

namespace quellmar::platform::core::units {

UnitConverter::UnitConverter(int const (&tag)[7]) {
    CopyTag(dimTag, tag);
}

// The parameter order fixes the meaning of the tag's indexes: 0 is length, 2 is time and 6 is
// luminous intensity.
UnitConverter::UnitConverter(int length, int mass, int time, int current, int temperature, int amount,
                             int luminousIntensity)
    : dimTag{length, mass, time, current, temperature, amount, luminousIntensity} {}

UnitConverter::UnitConverter(UnitConverter const& other) = default;
UnitConverter& UnitConverter::operator=(UnitConverter const& other) = default;
UnitConverter::~UnitConverter() = default;

int const (&UnitConverter::GetDimTag() const)[7] {
    return dimTag;
}

// Element i is written after a[i] and b[i] are read, so out may be the same array as an operand.
void UnitConverter::AddTag(int (&out)[7], int const (&a)[7], int const (&b)[7]) {
    for (int i = 0; i < 7; ++i) out[i] = a[i] + b[i];
}

void UnitConverter::SubtractTag(int (&out)[7], int const (&a)[7], int const (&b)[7]) {
    for (int i = 0; i < 7; ++i) out[i] = a[i] - b[i];
}

void UnitConverter::CopyTag(int (&out)[7], int const (&in)[7]) {
    for (int i = 0; i < 7; ++i) out[i] = in[i];
}

bool UnitConverter::CheckTag(int const (&a)[7], int const (&b)[7]) {
    for (int i = 0; i < 7; ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

GenericConverter operator*(GenericConverter const& a, GenericConverter const& b) {
    int tag[7];
    UnitConverter::AddTag(tag, a.GetDimTag(), b.GetDimTag());
    return GenericConverter(a.factor * b.factor, tag);
}

GenericConverter operator/(GenericConverter const& a, GenericConverter const& b) {
    int tag[7];
    // A length {1,0,0,0,0,0,0} over a time {0,0,1,0,0,0,0} gives {1,0,-1,0,0,0,0}.
    UnitConverter::SubtractTag(tag, a.GetDimTag(), b.GetDimTag());
    return GenericConverter(a.factor / b.factor, tag);
}

namespace {

// Keeps the factor and tag and drops the offset, which a GenericConverter has nowhere to hold. A
// scale with factor 1 and offset 273.15 enters a product as a plain factor of 1.
GenericConverter scaleOf(LinearConverter const& linear) {
    return GenericConverter(linear.factor, linear.GetDimTag());
}

}  // namespace

GenericConverter operator*(LinearConverter const& a, GenericConverter const& b) {
    return scaleOf(a) * b;
}

GenericConverter operator*(GenericConverter const& a, LinearConverter const& b) {
    return a * scaleOf(b);
}

GenericConverter operator*(LinearConverter const& a, LinearConverter const& b) {
    return scaleOf(a) * scaleOf(b);
}

GenericConverter operator/(LinearConverter const& a, GenericConverter const& b) {
    return scaleOf(a) / b;
}

GenericConverter operator/(GenericConverter const& a, LinearConverter const& b) {
    return a / scaleOf(b);
}

GenericConverter operator/(LinearConverter const& a, LinearConverter const& b) {
    return scaleOf(a) / scaleOf(b);
}

}  // namespace quellmar::platform::core::units
