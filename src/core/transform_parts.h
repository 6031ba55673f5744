#pragma once

#include <stratolattice/core/transform.h>

// A transform's linear part in the terms of its kind. The library's own classes give the values they hold;
// a transform of any other class, a host's, is asked through the interface alone, so that a class that
// reports a built-in kind and maps points as the library's class would gives the same values, up to rounding.
namespace quellmar::stratolattice::core::math {

/// A linear part that is a uniform scale times a rotation.
struct Similarity {
    double scale = 1;
    Quaternion<double> rotation;
};

/// The scale and rotation of a transform of kind 1 or 2 (a rotation and translation has scale 1); for the
/// other kinds, scale 1 and no rotation. A host's class gives the cube root of its matrix's determinant as the
/// scale and the rotation of the matrix divided by it (no rotation for a scale of 0).
Similarity similarityOf(const IAffineTransform& transform);

/// The linear part rounded to single precision, as a matrix transform holds it; for the library's matrix
/// class, exactly the matrix it holds.
Matrix3<float> matrixOf(const IAffineTransform& transform);

}  // namespace quellmar::stratolattice::core::math
