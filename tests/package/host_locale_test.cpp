#include <stratolattice/materials/material_reader_stream.h>
#include <stratolattice/materials/material_writer_stream.h>
#include <stratolattice/materials/simple_material.h>
#include <stratolattice/package/model/metadata.h>
#include <stratolattice/package/package.h>

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <clocale>
#include <functional>
#include <string>
#include <thread>

namespace quellmar::stratolattice::package {
namespace {

// A host that sets a decimal-comma locale for the whole process once, as a viewer does at start-up, and
// never changes it again while the library runs on its threads.
class HostLocale : public testing::Test {
protected:
    void SetUp() override {
        saved_ = std::setlocale(LC_ALL, nullptr);
        ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "the de_DE.UTF-8 locale is not installed";
        char comma[8];
        std::snprintf(comma, sizeof comma, "%.1f", 0.5);
        ASSERT_STREQ(comma, "0,5");
    }
    void TearDown() override { std::setlocale(LC_ALL, saved_.c_str()); }

private:
    std::string saved_;
};

// Runs `first` `rounds` times while `second` runs beside it again and again until `first` is done; the
// number of runs of either that came back wrong.
int wrongRuns(int rounds, const std::function<bool()>& first, const std::function<bool()>& second) {
    std::atomic<int> wrong{0};
    std::atomic<bool> done{false};
    std::thread beside([&] {
        do {
            wrong += second() ? 0 : 1;
        } while (!done);
    });
    for (int i = 0; i < rounds; ++i) wrong += first() ? 0 : 1;
    done = true;
    beside.join();
    return wrong;
}

core::UTF8String materialText(float opacity) {
    SimpleMaterial material;
    material.setColor(SimpleMaterial::ColorType::Diffuse, {0.8f, 0.125f, 0.5f, 1.0f});
    material.setScalarProperty(SimpleMaterial::ScalarType::Opacity, opacity);
    material.setScalarProperty(SimpleMaterial::ScalarType::Reflectivity, 0.375f);
    return material.toJSON();
}

void fillMetadata(Metadata& metadata) {
    metadata.setDistanceUnit("m");
    metadata.setRenderEnvironmentExposureBias(-1.25);
    metadata.setRenderEnvironmentBackgroundColor(0.5, 0.25, 0.125, 1);
    metadata.setNumberProperty("scale", 2.75);
}

// True when `text` parses as a material that prints as `text` again, with its opacity.
bool materialReadsBack(const std::string& text, float opacity) {
    SimpleMaterial back;
    return back.parseJSON(text.c_str(), "") && back.getScalarProperty(SimpleMaterial::ScalarType::Opacity) == opacity &&
           back.toJSON().string() == text;
}

TEST_F(HostLocale, ThreadsParsingMaterialsAndMetadataReadEveryNumber) {
    const std::string material = materialText(0.75f).string();
    Metadata written;
    fillMetadata(written);
    const std::string metadata = written.toJSON();
    const auto metadataReadsBack = [&] {
        Metadata back;
        double bias = 0;
        return back.parse(metadata.c_str()) && back.getRenderEnvironmentExposureBias(bias) && bias == -1.25 &&
               metadata == back.toJSON();
    };
    const auto materialRight = [&] { return materialReadsBack(material, 0.75f); };
    ASSERT_TRUE(materialRight());
    ASSERT_TRUE(metadataReadsBack());
    EXPECT_EQ(wrongRuns(20000, metadataReadsBack, materialRight), 0);
}

TEST_F(HostLocale, ThreadsReadingWholePackagesReadEveryDocument) {
    test::TempDir dir;
    const std::string file = dir.file("scene.qpk");
    {
        Package package(file);
        ASSERT_TRUE(package.openForWrite(false, Package::CompressionDefault));
        fillMetadata(package.getMetadata());
        ASSERT_TRUE(package.getMaterialWriterStream().writeSingleMaterial(materialText(0.75f), "red"));
        ASSERT_TRUE(package.getMaterialWriterStream().writeSingleMaterial(materialText(0.25f), "glass"));
        ASSERT_TRUE(package.close());
    }
    // What one package read finds: the materials' texts and the metadata document.
    const auto readBack = [&file] {
        Package package(file);
        std::string found;
        if (!package.openForRead(true)) return found;
        MaterialReaderStream& materials = package.getMaterialReaderStream();
        for (u32 i = 0; i < materials.getMaterialCount(); ++i)
            found += materials.getSingleSimpleMaterialJSON(i).string();
        found += package.getMetadata().toJSON();
        package.close();
        return found;
    };
    const std::string expected = readBack();
    for (const char* number :
         {"[0.75]", "[0.25]", "\"g\":\t0.125", "\"value\":\t-1.25", "[0.5, 0.25, 0.125, 1]", "\"scale\":\t2.75"}) {
        ASSERT_NE(expected.find(number), std::string::npos) << number << " not in\n" << expected;
    }
    // A viewer reads packages on one thread while it parses materials on another.
    const std::string material = materialText(0.75f).string();
    const auto readsRight = [&] { return readBack() == expected; };
    EXPECT_EQ(wrongRuns(1500, readsRight, [&] { return materialReadsBack(material, 0.75f); }), 0);
}

}  // namespace
}  // namespace quellmar::stratolattice::package
