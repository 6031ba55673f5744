#pragma once

#include <stratolattice/core/data_stream.h>

#include "package/container/package_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace quellmar::stratolattice::test {

/// What one write of the full scene did.
struct WriteOutcome {
    bool closed = false;         // Package::close said true
    bool refused = false;        // a write call said false
    bool failureLogged = false;  // a warning or worse
    std::string leftovers;       // temporary files in the folder after the close, one a line
};

/// The temporary files under `folder`, one a line.
std::string temporaryFiles(const std::string& folder);

/// Writes the full scene with `f`'s package onto `host` (the package file when null) and closes it, or with
/// `destroy` leaves the close to its destructor (the outcome then counts as refused). The texture source lies
/// outside the package's folder.
WriteOutcome writeScene(PackageFixture& f, core::IDataWriteStream* host, bool external, const std::string& texture,
                        package::Package::CompressionLevel level = package::Package::CompressionDefault,
                        bool destroy = false);

/// The archive of the full scene written embedded with `f`'s package onto a memory stream (its texture from a
/// folder of its own); empty when the write failed.
std::vector<u8> embeddedSceneBytes(PackageFixture& f);

/// Writes one entry's bytes into its new place; false when that failed.
using EntryWriter = std::function<bool(core::IDataWriteStream& out, const std::vector<u8>& data)>;

/// The package's archive `bytes` made anew entry by entry, each deflated at the level that squeezes most, the
/// entry `name` written by `write`; empty when anything failed.
std::vector<u8> rewrittenArchive(const std::vector<u8>& bytes, const std::string& name, const EntryWriter& write);

/// Opens `f`'s package file anew and gives what its readers give back; "not opened" when it does not open.
std::string readScene(PackageFixture& f);

}  // namespace quellmar::stratolattice::test
