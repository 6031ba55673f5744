// Packs in both layouts whose entries hold fields of every kind; each input starts with the byte that picks
// the reading order of the pack-file target.

#include "seed_files.h"

#include <stratolattice/core/memory_stream.h>
#include <stratolattice/package/packfile/pack_file_write_stream.h>

#include <memory>

namespace quellmar::stratolattice::fuzz {

namespace {

using core::math::Matrix3;
using core::math::Quaternion;
using core::math::Vector3;
using package::IPackageWriteStream;

// The entry index `i` picks the shape of the fields whose form can vary, and the plain number
// fields mostly keep fixed values. Entries 0 to 4 go through all five transform pointers, the null
// one included, so a pack needs five entries to hold each of them.
void writeFields(IPackageWriteStream& out, unsigned i) {
    out.writeU8(static_cast<unsigned char>(i)), out.writeU16(0x1234), out.writeU32(i * 77), out.writeU64(~0ull - i);
    out.writeS8(-3), out.writeS16(-300), out.writeS32(-70000), out.writeS64(-(1ll << 40));
    out.writeF32(1.5f), out.writeF64(-2.25);
    out.writeU16V(300), out.writeU32V(1u << 30), out.writeU64V(1ull << 60);
    out.writeS16V(-2), out.writeS32V(-65), out.writeS64V(1ll << 50);
    out.writeUTF8String(core::UTF8String("entry \xc3\xa9"));
    out.writeUUID(core::UUID::generate());
    out.writeVector2f({1, 2}), out.writeVector2d({3, 4}), out.writeVector3f({1, 2, 3}), out.writeVector3d({4, 5, 6});
    out.writePoint2f({1, 2}), out.writePoint2d({3, 4}), out.writePoint3f({1, 2, 3}), out.writePoint3d({4, 5, 6});
    out.writeMatrix3f(Matrix3<float>(1, 0, 0, 0, 1, 0, 0, 0, 1));
    out.writeMatrix3d(Matrix3<double>(2, 0, 0, 0, 2, 0, 0, 0, 2));
    out.writeQuaternionf(Quaternion<float>(0, 0, 0, 1)), out.writeQuaterniond(Quaternion<double>(0, 0, 1, 0));
    const core::math::TranslationTransform translation(Vector3<double>(1, 2, 3));
    const core::math::RotationTranslationTransform rotation(Quaternion<float>(0, 0, 0, 1), Vector3<double>(1, 0, 0));
    const core::math::UniformScaleRotationTranslationTransform scaled(2, Quaternion<float>(0, 1, 0, 0),
                                                                      Vector3<double>());
    const core::math::AffineMatrixTransform affine(Matrix3<float>(1, 2, 3, 4, 5, 6, 7, 8, 9), Vector3<double>(1, 1, 1));
    const core::math::IAffineTransform* transforms[] = {nullptr, &translation, &rotation, &scaled, &affine};
    out.writeTransform(transforms[i % 5]);
    out.writePackFileReference(package::PackFileReference(core::UTF8String("3"), i));
    const unsigned path[] = {1, 2, i};
    // The length is 1, 2 or 3 and so stays within the three-element array: entry 0 writes the path
    // 1, entry 1 writes 1, 2 and entry 2 writes 1, 2, 2.
    out.writePathID(package::InstanceTreeNode::PathID(path, 1 + i % 3));
    // Entry 0 asks for zero bytes, so the empty byte field is written as well.
    const Bytes raw = noise(i % 40, i);
    out.writeBytes(raw.data(), raw.size());
}

// `types` must be at least 1 once there are entries, because it divides the index. The inner block
// ends the writer's life before the sink's bytes are taken.
Bytes pack(const char* format, unsigned entries, unsigned types) {
    core::MemDataWriteStream sink;
    {
        package::PackFileWriteStream out(&sink);
        out.open(format);
        for (unsigned i = 0; i < entries; ++i) {
            // Names repeat once `i` reaches `types`. With five entries and three types they run
            // type0, type1, type2, type0, type1, and the last argument of `beginEntry` runs 1, 2,
            // 3, 1, 2.
            const std::string type = "type" + std::to_string(i % types);
            out.beginEntry("Quellmar.Seed", type.c_str(), 1 + i % 3);
            writeFields(out, i);
            out.endEntry();
        }
        out.close();
    }
    return sink.bytes();
}

}  // namespace

void addPackFileSeeds(SeedFiles& out) {
    const char* formats[] = {"Quellmar.Stratolattice.PackFile", "Quellmar.Stratolattice.PackFile64"};
    uint8_t plan = 0;
    for (const char* format : formats) {
        for (const unsigned entries : {0u, 1u, 5u}) {
            Bytes bytes = pack(format, entries, 1 + entries / 2);
            // The plan byte goes in front of the finished pack and moves every pack offset up by
            // one, which is why the sum for `version` below starts with 1. The six packs get the
            // plans 0, 37, 74, 111, 148 and 185.
            bytes.insert(bytes.begin(), plan);
            plan = static_cast<uint8_t>(plan + 37);
            out.add("pack_file", bytes);
            // The same pack under header version 1, the older form.
            const size_t version = 1 + 4 + std::string(format).size();
            // The name of the first format has 31 characters, so the byte at 36 is set; for the
            // second it is 38. The unchanged input has been added by then, and the comma keeps
            // both the change and the second `add` under the size check.
            if (bytes.size() > version) bytes[version] = 1, out.add("pack_file", bytes);
        }
    }
}

}  // namespace quellmar::stratolattice::fuzz
