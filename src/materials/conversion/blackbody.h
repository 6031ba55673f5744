#pragma once

#include "materials/simple_material_impl.h"

namespace KTV::HVX {

/// Planck's law for wavelengths in nanometres: radiance at inverse temperature 1/T and inverse wavelength 1/λ.
double planckRadiance(double inverseTemperature, double inverseWavelength);

struct Xyz {
    double x;
    double y;
    double z;
};
/// CIE XYZ of a blackbody at `kelvin` (0 means 6500), on Planck's scale; only the ratios matter.
Xyz blackbodyXYZ(double kelvin);
/// Linear RGB with the BT.709 primaries and the D65 white point.
Xyz xyzToLinearRgb(const Xyz& xyz);
/// The blackbody colour at `kelvin` (0 means 6500) whose luminance is `luminance` (0 means 1), alpha 1;
/// every component at least 1e-6, none bounded above. A temperature too low to compute gives 1e-6 in
/// all three components.
void colorTemperatureToRgb(double kelvin, double luminance,
                           quellmar::stratolattice::package::SimpleMaterial::Color& result);

}  // namespace KTV::HVX
