#pragma once

#include <stratolattice/materials/material_reader_stream.h>
#include <stratolattice/materials/material_writer_stream.h>
#include <stratolattice/package/package.h>

#include "package/container/archive_reader.h"
#include "package/container/package_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace quellmar::stratolattice::test {

/// A package in a fresh folder, written embedded or external, then read back.
class MaterialPackage : public PackageFixture {
public:
    explicit MaterialPackage(bool external = false) : external(external) {}
    /// A package still open logs while it closes: it goes before the messages do.
    ~MaterialPackage() { package.reset(); }

    void openForWrite() { ASSERT_TRUE(package->openForWrite(external, package::Package::CompressionDefault)) << log(); }
    package::MaterialWriterStream& writer() { return package->getMaterialWriterStream(); }
    /// A new package on the file, opened for reading with everything loaded.
    void openForRead() {
        reopen();
        ASSERT_TRUE(package->openForRead(true)) << log();
    }
    package::MaterialReaderStream& reader() { return package->getMaterialReaderStream(); }

    /// The whole stored text of a document of the package that is open for reading; "" when it is missing
    /// or empty.
    std::string document(const char* entry, const char* sideFile) {
        package::ArchiveReader in(&impl());
        if (!in.open(entry, sideFile) || !in.initialize(true)) return std::string();
        return std::string(in.buffer.begin(), in.buffer.end());
    }
    /// The ids and types of the manifest's material documents and images, in order, one "id type" a line.
    std::string assets() {
        std::string all;
        package::AssetEntry asset;
        for (u32 i = 0; impl().manifest.getAssetEntry(i, asset); ++i) {
            const std::string& type = asset.getType().string();
            if (type != "QuorlinMaterials" && type != "StandardMaterials" && type != "Quellmar.Stratolattice.Image") {
                continue;
            }
            all += asset.getID().string() + " " + type + "\n";
        }
        return all;
    }

    bool external;
};

/// A material asset of the Generic schema, tagged `tag`, with the given transparency.
inline std::string genericAsset(const std::string& tag, double transparency) {
    return R"({"materials": {"0": {"tag": ")" + tag +
           R"(", "definition": "Generic", "properties": {"group": {)"
           R"("generic_diffuse": {"values": [{"r": 0.25, "g": 0.5, "b": 0.75, "a": 1}]},)"
           R"("generic_transparency": {"values": [)" +
           std::to_string(transparency) + "]}}}}}}";
}

}  // namespace quellmar::stratolattice::test
