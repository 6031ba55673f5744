/*
 * Turns a colour temperature into a linear RGB material colour. `blackbodyXYZ` adds up Planck
 * radiance over the observer table, `colorTemperatureToRgb` scales the sum so that Y equals the
 * wanted luminance, and `xyzToLinearRgb` applies the matrix before the components are bounded from
 * below. Only the ratios of the XYZ sum affect the final colour.
 */
#include "materials/conversion/blackbody.h"

#include <cmath>

namespace KTV::HVX {

namespace {

struct Observer {
    double x, y, z, wavelength;
};
// CIE 1931 2-degree colour-matching functions, 380 to 780 nm in 10 nm steps.
constexpr Observer kObserver[] = {
    {0.001368, 0.000039, 0.006450001, 380}, {0.004243, 0.000120, 0.02005001, 390},
    {0.014310, 0.000396, 0.06785001, 400},  {0.043510, 0.001210, 0.207400, 410},
    {0.134380, 0.004000, 0.645600, 420},    {0.283900, 0.011600, 1.385600, 430},
    {0.348280, 0.023000, 1.747060, 440},    {0.336200, 0.038000, 1.772110, 450},
    {0.290800, 0.060000, 1.669200, 460},    {0.195360, 0.090980, 1.287640, 470},
    {0.095640, 0.139020, 0.8129501, 480},   {0.032010, 0.208020, 0.465180, 490},
    {0.004900, 0.323000, 0.272000, 500},    {0.009300, 0.503000, 0.158200, 510},
    {0.063270, 0.710000, 0.07824999, 520},  {0.165500, 0.862000, 0.042160, 530},
    {0.290400, 0.954000, 0.020300, 540},    {0.4334499, 0.9949501, 0.008749999, 550},
    {0.594500, 0.995000, 0.003900, 560},    {0.762100, 0.952000, 0.002100, 570},
    {0.916300, 0.870000, 0.001650001, 580}, {1.026300, 0.757000, 0.001100, 590},
    {1.062200, 0.631000, 0.000800, 600},    {1.002600, 0.503000, 0.000340, 610},
    {0.8544499, 0.381000, 0.000190, 620},   {0.642400, 0.265000, 4.999999e-05, 630},
    {0.447900, 0.175000, 0.000020, 640},    {0.283500, 0.107000, 0.0, 650},
    {0.164900, 0.061000, 0.0, 660},         {0.087400, 0.032000, 0.0, 670},
    {0.046770, 0.017000, 0.0, 680},         {0.022700, 0.008210, 0.0, 690},
    {0.01135916, 0.004102, 0.0, 700},       {0.005790346, 0.002091, 0.0, 710},
    {0.002899327, 0.001047, 0.0, 720},      {0.001439971, 0.00052, 0.0, 730},
    {0.0006900786, 0.0002492, 0.0, 740},    {0.0003323011, 0.00012, 0.0, 750},
    {0.0001661505, 0.00006, 0.0, 760},      {0.00008307527, 0.00003, 0.0, 770},
    {0.00004150994, 0.00001499, 0.0, 780},
};

// The size of `kC1` cancels when XYZ is divided by Y. `kC2` must be in nanometre kelvins, because
// the table gives wavelengths in nanometres and the exponent has no unit.
constexpr double kC1 = 119.10427590866344;
constexpr double kC2 = 14387751.35874089;
constexpr double kDefaultKelvin = 6500.0;
constexpr double kLowerBound = 1e-6;

// XYZ to linear RGB, kept as single-precision numbers and applied in double precision.
constexpr float kToRgb[3][3] = {
    {3.240479f, -1.537150f, -0.498535f},
    {-0.969256f, 1.875992f, 0.041556f},
    {0.055648f, -0.204043f, 1.057311f},
};

}  // namespace

// Takes reciprocals, 1/K and 1/nm, both above 0, since an exponent of 0 would make the divisor 0.
// At 6500 K and 500 nm the exponent is about 4.43.
double planckRadiance(double inverseTemperature, double inverseWavelength) {
    const double v = inverseWavelength;
    return kC1 * (v * v * v * v * v) / (std::exp(v * kC2 * inverseTemperature) - 1.0);
}

Xyz blackbodyXYZ(double kelvin) {
    // Zero stands for the default temperature and is replaced before the division below.
    if (kelvin == 0.0) kelvin = kDefaultKelvin;
    Xyz sum{0.0, 0.0, 0.0};
    constexpr size_t last = std::size(kObserver) - 1;
    for (size_t i = 0; i <= last; ++i) {
        const Observer& row = kObserver[i];
        // Trapezoidal rule: the two end samples count half. The 10 nm step is not multiplied in,
        // so the sum is a tenth of the integral.
        const double weight = i == 0 || i == last ? 0.5 : 1.0;
        const double radiance = weight * planckRadiance(1.0 / kelvin, 1.0 / row.wavelength);
        sum.x += radiance * row.x;
        sum.y += radiance * row.y;
        sum.z += radiance * row.z;
    }
    return sum;
}

// Components may come out negative or above 1: XYZ (1, 0, 0) gives about (3.24, -0.97, 0.06).
Xyz xyzToLinearRgb(const Xyz& c) {
    auto row = [&c](const float(&m)[3]) {
        return static_cast<double>(m[0]) * c.x + static_cast<double>(m[1]) * c.y + static_cast<double>(m[2]) * c.z;
    };
    return {row(kToRgb[0]), row(kToRgb[1]), row(kToRgb[2])};
}

void colorTemperatureToRgb(double kelvin, double luminance,
                           quellmar::stratolattice::package::SimpleMaterial::Color& result) {
    const Xyz xyz = blackbodyXYZ(kelvin);
    if (luminance == 0.0) luminance = 1.0;
    Xyz rgb{kLowerBound, kLowerBound, kLowerBound};
    // Below some 26 K every sample underflows to 0 and there is no colour to scale: the lower bound stands.
    if (xyz.y != 0.0 && std::isfinite(xyz.y)) {
        // XYZ (2, 4, 1) at luminance 1 is scaled to (0.5, 1, 0.25); red becomes about -0.04 and is
        // raised to the bound below, while green stays near 1.40.
        rgb = xyzToLinearRgb({xyz.x * luminance / xyz.y, xyz.y * luminance / xyz.y, xyz.z * luminance / xyz.y});
    }
    // NaN compares false with the bound and so needs its own test. There is no upper limit, so
    // bright colours keep values above 1.
    auto bounded = [](double v) { return static_cast<float>(v < kLowerBound || std::isnan(v) ? kLowerBound : v); };
    result = {bounded(rgb.x), bounded(rgb.y), bounded(rgb.z), 1.0f};
}

}  // namespace KTV::HVX
