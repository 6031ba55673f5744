/*
 * Stores a transform as a one-byte kind tag followed by the fields of that kind, so that a reader
 * learns from the tag what follows. Kinds with a class of their own take their compact form, and
 * whatever remains is reduced to a matrix and a translation.
 */
#include <stratolattice/package/packfile/pack_file_write_stream.h>

#include "package/packfile/pack_file_format.h"

namespace quellmar::stratolattice::package {

using namespace packfile;
using namespace core::math;

void PackFileWriteStream::writeTransform(const IAffineTransform* transform) {
    // Null and identity give the same single byte, so the two cannot be told apart when read back.
    if (transform == nullptr || transform->type() == TransformType::Identity) {
        writeU8(kIdentity);
        return;
    }
    if (const auto* t = dynamic_cast<const TranslationTransform*>(transform)) {
        writeU8(kTranslation);
        writeVector3d(t->getTranslation());
    } else if (const auto* rt = dynamic_cast<const RotationTranslationTransform*>(transform)) {
        writeU8(kRotationTranslation);
        writeQuaternionf(rt->getRotation());
        writeVector3d(rt->getTranslation());
    } else if (const auto* srt = dynamic_cast<const UniformScaleRotationTranslationTransform*>(transform)) {
        writeU8(kScaleRotationTranslation);
        writeF32(srt->getScale());
        writeQuaternionf(srt->getRotation());
        writeVector3d(srt->getTranslation());
    } else if (const auto* affine = dynamic_cast<const AffineMatrixTransform*>(transform)) {
        writeU8(kAffine);
        writeMatrix3f(affine->getMatrix());
        writeVector3d(affine->getTranslation());
    } else {
        // A transform of some other class keeps its placement as a matrix and a translation.
        Matrix3<double> matrix;
        Vector3<double> translation;
        transform->makeMatrix(matrix);
        transform->makeTranslation(translation);
        writeU8(kAffine);
        // Only the matrix is narrowed to float; the translation stays in double, so far-off
        // placements keep their precision.
        writeMatrix3f(Matrix3<float>(matrix));
        writeVector3d(translation);
    }
}

}  // namespace quellmar::stratolattice::package
