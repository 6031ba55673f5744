// Reads any bytes as a pack file: the header, the tables, then every entry field by field. The first input
// byte picks the order in which the field kinds are read, so that each kind meets every alignment; the rest
// is the pack.

#include <stratolattice/core/memory_stream.h>
#include <stratolattice/package/packfile/pack_file_read_stream.h>

#include <cstdint>
#include <memory>
#include <vector>

using namespace quellmar::stratolattice;
using package::IPackageReadStream;

namespace {

using FieldReader = void (*)(IPackageReadStream&);

// Loads the value's first byte through a volatile, so the optimizer has to keep that load. The
// other bytes are not looked at.
template <typename T>
void consume(const T& value) {
    volatile unsigned char sink = *reinterpret_cast<const volatile unsigned char*>(&value);
    (void)sink;
}

// The plan byte picks from this table by position, so inserting or reordering entries changes what
// a saved input reads.
const FieldReader kFields[] = {
    [](IPackageReadStream& in) { consume(in.readU8()); },
    [](IPackageReadStream& in) { consume(in.readU16()); },
    [](IPackageReadStream& in) { consume(in.readU32()); },
    [](IPackageReadStream& in) { consume(in.readU64()); },
    [](IPackageReadStream& in) { consume(in.readS8()); },
    [](IPackageReadStream& in) { consume(in.readS16()); },
    [](IPackageReadStream& in) { consume(in.readS32()); },
    [](IPackageReadStream& in) { consume(in.readS64()); },
    [](IPackageReadStream& in) { consume(in.readF32()); },
    [](IPackageReadStream& in) { consume(in.readF64()); },
    [](IPackageReadStream& in) { consume(in.readU16V()); },
    [](IPackageReadStream& in) { consume(in.readU32V()); },
    [](IPackageReadStream& in) { consume(in.readU64V()); },
    [](IPackageReadStream& in) { consume(in.readS16V()); },
    [](IPackageReadStream& in) { consume(in.readS32V()); },
    [](IPackageReadStream& in) { consume(in.readS64V()); },
    [](IPackageReadStream& in) {
        core::UTF8String s;
        in.readUTF8String(s);
        consume(s.length());
    },
    [](IPackageReadStream& in) { consume(in.readUUID()); },
    [](IPackageReadStream& in) { consume(in.readVector2f()); },
    [](IPackageReadStream& in) { consume(in.readVector2d()); },
    [](IPackageReadStream& in) { consume(in.readVector3f()); },
    [](IPackageReadStream& in) { consume(in.readVector3d()); },
    [](IPackageReadStream& in) { consume(in.readPoint2f()); },
    [](IPackageReadStream& in) { consume(in.readPoint2d()); },
    [](IPackageReadStream& in) { consume(in.readPoint3f()); },
    [](IPackageReadStream& in) { consume(in.readPoint3d()); },
    [](IPackageReadStream& in) { consume(in.readMatrix3f()); },
    [](IPackageReadStream& in) { consume(in.readMatrix3d()); },
    [](IPackageReadStream& in) { consume(in.readQuaternionf()); },
    [](IPackageReadStream& in) { consume(in.readQuaterniond()); },
    [](IPackageReadStream& in) {
        // The caller owns the transform, so it is freed here after each read.
        const std::unique_ptr<core::math::IAffineTransform> transform(in.readTransform());
        if (transform == nullptr) __builtin_trap();  // never null, by contract
    },
    [](IPackageReadStream& in) {
        package::PackFileReference reference;
        in.readPackFileReference(reference);
    },
    [](IPackageReadStream& in) { consume(in.readPathID()); },
    [](IPackageReadStream& in) {
        // The buffer is capped at 4096 bytes, however much the entry claims to have left.
        std::vector<u8> bytes(static_cast<size_t>(in.bytesLeft() < 4096 ? in.bytesLeft() : 4096));
        in.readBytes(bytes.data(), bytes.size());
    },
};
constexpr unsigned kFieldCount = sizeof kFields / sizeof kFields[0];

// Reads one entry twice: first a run of fields from its start, then a single field after a skip.
// An index past the last entry is a legal argument, and the seek is expected to refuse it.
void readEntry(IPackageReadStream& in, unsigned index, unsigned plan) {
    unsigned size = 0;
    in.getEntrySize(index, size);
    in.prepare(index), in.lock(index), in.isReady(index);
    const package::TypeSetEntry* type = nullptr;
    if (in.seekToEntry(index, type) && type != nullptr) consume(type->getVersion());
    // The typed seek above may have moved the stream, so the entry is sought again before its
    // fields are read.
    if (!in.seekToEntry(index)) return;
    for (unsigned k = 0; k < 4 * kFieldCount && !in.failed() && in.bytesLeft() > 0; ++k) {
        // The plan sets both the first kind and the stride. With 34 kinds, plan 70 and entry 1
        // start at 71 % 34 = 3 and step by 1 + 70 / 34 = 3, giving kinds 3, 6, 9. An even stride
        // meets only half the kinds in one entry, and the next entry, starting one further on,
        // meets the other half.
        kFields[(plan + index + k * (1 + plan / kFieldCount)) % kFieldCount](in);
    }
    in.seekToEntry(index);
    // Skips up to 255 bytes, which may be more than the entry holds; the read that follows is made
    // whether or not the skip worked.
    in.skipBytes(plan);
    kFields[plan % kFieldCount](in);
    in.unlock(index);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const unsigned plan = data[0];
    // Declared before the reader, so that it outlives the reader that holds a pointer to it.
    core::MemDataReadStream bytes(data + 1, size - 1);
    package::PackFileReadStream in(&bytes);
    if (!in.open()) return 0;
    const unsigned count = in.getEntryCounts();
    for (unsigned i = 0; i < count && i < 4096; ++i) readEntry(in, i, plan);
    // One past the last index: with 5 entries, 0 to 4 are read above and 5 is tried here.
    readEntry(in, count, plan);
    in.close();
    // Opens once more over a source that has already been read; either result is accepted.
    in.open();
    return 0;
}
