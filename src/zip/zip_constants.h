#pragma once

#include <stratolattice/core/types.h>

// The values that the records of an archive share.
namespace quellmar::stratolattice::zip64::record {

inline constexpr u32 kLocalHeaderSignature = 0x04034B50;
inline constexpr u32 kDataDescriptorSignature = 0x08074B50;
inline constexpr u32 kCentralHeaderSignature = 0x02014B50;
inline constexpr u32 kEndOfCentralDirSignature = 0x06054B50;
inline constexpr u32 kZip64EndOfCentralDirSignature = 0x06064B50;
inline constexpr u32 kZip64LocatorSignature = 0x07064B50;

inline constexpr u16 kExtraZip64 = 0x0001;
inline constexpr u16 kExtraRestartIndex = 0x484C;

inline constexpr u32 kLocalHeaderSize = 30;
inline constexpr u32 kCentralHeaderSize = 46;
inline constexpr u32 kEndRecordSize = 22;
inline constexpr u32 kZip64EndRecordSize = 56;
/// The part of the Zip64 end record that its own size field counts.
inline constexpr u64 kZip64EndRecordCounted = 44;
inline constexpr u32 kLocatorSize = 20;
inline constexpr u32 kExtraHeaderSize = 4;
inline constexpr u16 kZip64ExtraDataSize = 24;
inline constexpr u32 kZip64ExtraSize = kExtraHeaderSize + kZip64ExtraDataSize;
/// A data descriptor with its signature and 64-bit sizes.
inline constexpr u16 kZip64DescriptorSize = 24;

inline constexpr u16 kSaturated16 = 0xFFFF;
inline constexpr u32 kSaturated32 = 0xFFFFFFFF;
/// Farthest the end record may start before the last 22 bytes: a comment of the greatest length.
inline constexpr u64 kGreatestCommentLength = 0xFFFF;
inline constexpr u32 kMaxRestartValues = 16382;

inline constexpr u16 kVersionStored = 10;
inline constexpr u16 kVersionDeflate = 20;
inline constexpr u16 kVersionDeflate64 = 21;
inline constexpr u16 kVersionZip64 = 45;
inline constexpr u16 kVersionMadeBy = 20;

inline constexpr u16 kMethodStored = 0;
inline constexpr u16 kMethodDeflate = 8;
inline constexpr u16 kMethodDeflate64 = 9;

inline constexpr u16 kFlagEncrypted = 0x0001;
inline constexpr u16 kFlagOptionBits = 0x0006;
inline constexpr u16 kFlagDataDescriptor = 0x0008;
inline constexpr u16 kFlagStrongEncryption = 0x0040;
inline constexpr u16 kFlagUtf8 = 0x0800;

/// Version needed to extract an entry of this method outside Zip64 form.
inline u16 versionNeededFor(u16 method) {
    return method == kMethodDeflate ? kVersionDeflate : method == kMethodDeflate64 ? kVersionDeflate64 : kVersionStored;
}

/// Flags with bits 1-2 taken from the option code for a compressed method; a stored entry keeps its flags.
inline u16 flagsWithOption(u16 flags, u32 method, u32 option) {
    if (method == kMethodStored) return flags;
    return static_cast<u16>((flags & ~kFlagOptionBits) | (option & kFlagOptionBits));
}

}  // namespace quellmar::stratolattice::zip64::record
