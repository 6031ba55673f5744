#pragma once

// Everything a host needs: include this one header.
#include <stratolattice/core/data_stream.h>
#include <stratolattice/core/file_stream.h>
#include <stratolattice/core/gzip_stream.h>
#include <stratolattice/core/logger.h>
#include <stratolattice/core/matrix3.h>
#include <stratolattice/core/memory_stream.h>
#include <stratolattice/core/quaternion.h>
#include <stratolattice/core/transform.h>
#include <stratolattice/core/utf8_string.h>
#include <stratolattice/core/uuid.h>
#include <stratolattice/core/vector.h>
#include <stratolattice/units/units.h>
