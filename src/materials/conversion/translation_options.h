#pragma once

#include <string>

namespace KTV::HVX {

/// The settings of material conversions and the text of the last successful one.
class CommonTranslationOptions {
public:
    virtual ~CommonTranslationOptions() = default;

    /// The scene's length unit (a units-library unit id); real-world sizes and distances end in it.
    unsigned targetUnit = 0x2001;
    /// Bitmaps and bump maps keep the identity placement instead of reading their own.
    bool skipTextureTransforms = false;
    /// Off: the Generic and Velda schemas leave their bump maps out.
    bool enableBumpMaps = true;
    /// Divides the self-illumination luminance of the Generic and VeldaOpaque schemas.
    float luminanceDivisor = 1.0f;
    /// The SimplePhong JSON text of the last successful conversion.
    std::string result;
};

}  // namespace KTV::HVX
