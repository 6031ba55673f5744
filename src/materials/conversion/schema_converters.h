#pragma once

#include "materials/conversion/material_conversion.h"

namespace KTV::HVX {

// The converters of the schema table; each fills the material from the asset (see the table in
// material_conversion.cpp for the schema names).
#define STRATO_SCHEMA_CONVERTER(name)                                                                        \
    void name(quellmar::stratolattice::package::SimpleMaterialImpl& material, Quorlin::PureJSONAssetAdapter& asset, \
              const CommonTranslationOptions& options)

STRATO_SCHEMA_CONVERTER(convertCeramic);
STRATO_SCHEMA_CONVERTER(convertConcrete);
STRATO_SCHEMA_CONVERTER(convertFabric);
STRATO_SCHEMA_CONVERTER(convertGeneric);
STRATO_SCHEMA_CONVERTER(convertGlazing);
STRATO_SCHEMA_CONVERTER(convertHardwood);
STRATO_SCHEMA_CONVERTER(convertMasonryCMU);
STRATO_SCHEMA_CONVERTER(convertMetal);
STRATO_SCHEMA_CONVERTER(convertMetallicPaint);
STRATO_SCHEMA_CONVERTER(convertMirror);
STRATO_SCHEMA_CONVERTER(convertPlasticVinyl);
STRATO_SCHEMA_CONVERTER(convertSolidGlass);
STRATO_SCHEMA_CONVERTER(convertStone);
STRATO_SCHEMA_CONVERTER(convertWallPaint);
STRATO_SCHEMA_CONVERTER(convertWater);
STRATO_SCHEMA_CONVERTER(convertVeldaSurface);
STRATO_SCHEMA_CONVERTER(convertVeldaLayered);
STRATO_SCHEMA_CONVERTER(convertVeldaMetal);
STRATO_SCHEMA_CONVERTER(convertVeldaOpaque);
STRATO_SCHEMA_CONVERTER(convertVeldaTransparent);
STRATO_SCHEMA_CONVERTER(convertVeldaWood);

#undef STRATO_SCHEMA_CONVERTER

}  // namespace KTV::HVX
