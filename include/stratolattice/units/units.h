#pragma once

// The units library: unit groups, units, symbols, number formats and conversions.
#include <stratolattice/units/math_utilities.h>
#include <stratolattice/units/unit_converter.h>
#include <stratolattice/units/unit_ids.h>
#include <stratolattice/units/units_config.h>
#include <stratolattice/units/units_converter.h>
#include <stratolattice/units/units_global_names.h>
#include <stratolattice/units/units_utilities.h>
