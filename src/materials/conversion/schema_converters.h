#pragma once

#include "materials/conversion/material_conversion.h"

namespace KTV::HVX {

/// The shape of every schema converter: fills the material from the asset; never fails, reports nothing.
using SchemaConversion = void(quellmar::stratolattice::package::SimpleMaterialImpl& material,
                              Quorlin::PureJSONAssetAdapter& asset, const CommonTranslationOptions& options);

// The converters of the schema table (material_conversion.cpp names their schemas), and the surface
// part that the Velda converters share.
SchemaConversion convertCeramic;
SchemaConversion convertConcrete;
SchemaConversion convertFabric;
SchemaConversion convertGeneric;
SchemaConversion convertGlazing;
SchemaConversion convertHardwood;
SchemaConversion convertMasonryCMU;
SchemaConversion convertMetal;
SchemaConversion convertMetallicPaint;
SchemaConversion convertMirror;
SchemaConversion convertPlasticVinyl;
SchemaConversion convertSolidGlass;
SchemaConversion convertStone;
SchemaConversion convertWallPaint;
SchemaConversion convertWater;
SchemaConversion convertVeldaSurface;
SchemaConversion convertVeldaLayered;
SchemaConversion convertVeldaMetal;
SchemaConversion convertVeldaOpaque;
SchemaConversion convertVeldaTransparent;
SchemaConversion convertVeldaWood;

}  // namespace KTV::HVX
