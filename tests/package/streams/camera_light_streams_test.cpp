/*
 * Checks the stored bytes of camera definitions, light definitions and their instances, and what
 * the readers make of older or altered entries. Each test plays a whole package through a
 * ListFixture: open for writing, take a writer from one of the package's own slots, close the
 * package, then open it again and read. Where the list goes to a side file, the test can compare
 * that file byte for byte or replace it with hand-made entries before reading. Comparison and
 * replacement both come after closePackage(), once the lists are complete.
 */
#include <stratolattice/package/streams/camera_and_light_instance_streams.h>
#include <stratolattice/package/streams/camera_definition_streams.h>
#include <stratolattice/package/streams/light_definition_streams.h>

#include "package/streams/list_fixture.h"

#include <cstring>
#include <memory>

namespace {

using namespace quellmar::stratolattice;
using namespace quellmar::stratolattice::test;
using namespace package;
using core::LogSeverity;
using core::math::Point3;
using core::math::TranslationTransform;

// Takes the float's bytes in the order the host keeps them in memory. On a little-endian machine
// 1.5f gives 00 00 C0 3F, the order in which the expected entries below are spelled out.
void appendF32(std::vector<u8>& bytes, float v) {
    u8 b[4];
    std::memcpy(b, &v, 4);
    bytes.insert(bytes.end(), b, b + 4);
}

// The values follow each other with no count and no padding, so twelve floats make exactly 48
// bytes of an entry.
std::vector<u8> floats(std::initializer_list<float> values) {
    std::vector<u8> bytes;
    for (const float v : values) appendF32(bytes, v);
    return bytes;
}

// Lets one entry mix single bytes with runs of floats, in the order the parts are given.
std::vector<u8> concat(std::initializer_list<std::vector<u8>> parts) {
    std::vector<u8> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The constructor takes the field of view (60) before the aspect ratio (1.5), while the stored
// entry holds them the other way round. Three different numbers make a swap of any two show up in
// the byte comparison or the getters.
const CameraDefinition kCamera({1, 2, 3}, {4, 5, 6}, {0, 0, 1}, 60.0f, 1.5f, 2.0f, ICameraDefinition::Orthographic);

TEST(CameraDefinitionStreams, StoreEachDefinitionAsOneEntry) {
    ListFixture fx;
    fx.openWrite(true);
    auto& writer = fx.writer(fx.impl().cameraDefinitionWriter);
    // Both start at 9, a value neither call should return, so the checks for 0 and 1 prove that
    // the writer really set them.
    unsigned first = 9, second = 9;
    ASSERT_TRUE(writer.writeCameraDefinition(kCamera, first));
    ASSERT_TRUE(writer.writeCameraDefinition(CameraDefinition(ICameraDefinition::Perspective), second));
    EXPECT_EQ(first, 0u);
    EXPECT_EQ(second, 1u);
    EXPECT_TRUE(writer.close());
    EXPECT_TRUE(fx.closePackage()) << fx.log();

    // Projection byte, position, target, up, aspect ratio, field of view, ortho height.
    const std::vector<u8> camera = concat({{1},
                                           floats({1, 2, 3, 4, 5, 6}),
                                           {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x3F},
                                           {0, 0, 0xC0, 0x3F, 0, 0, 0x70, 0x42, 0, 0, 0, 0x40}});
    // A definition made from its projection alone still stores every field: position at the
    // origin, target (1, 0, 0), up (0, 0, 1), aspect ratio 10000, field of view 45 and ortho
    // height 1. A change to these defaults changes the file and fails here.
    const std::vector<u8> defaults = concat({{0}, floats({0, 0, 0, 1, 0, 0, 0, 0, 1, 10000, 45, 1})});
    // The whole file is compared, so the type names, the version number 2 and both payloads must
    // match together.
    EXPECT_EQ(
        fx.sideFile("CameraDefinitions.bin"),
        listPack("Quellmar.Stratolattice.Camera", "Quellmar.Stratolattice.CameraDefinition", 2, {camera, defaults}));

    fx.openRead();
    auto& reader = fx.reader(fx.impl().cameraDefinitionReader);
    ASSERT_EQ(reader.getCameraDefinitionCount(), 2u);
    // The caller owns what the reader returns, here and in the other read calls, hence the
    // unique_ptr around each result that is expected to exist.
    const std::unique_ptr<CameraDefinition> back{reader.readCameraDefinition(0)};
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getFOV(), 60.0f);
    EXPECT_EQ(back->getAspectRatio(), 1.5f);
    EXPECT_EQ(back->getOrthoHeight(), 2.0f);
    EXPECT_EQ(back->getTargetPosition(), Point3<float>(4, 5, 6));
    EXPECT_EQ(back->getProjection(), ICameraDefinition::Orthographic);
    // Two entries have indices 0 and 1, so 2 is the first index out of range and yields null.
    EXPECT_EQ(reader.readCameraDefinition(2), nullptr);
}

// The camera written first only serves to make the package refer to a side file. That file is then
// swapped for one with a version 1 and a version 3 entry, on either side of the current version 2.
TEST(CameraDefinitionStreams, ReadOlderEntriesAndRefuseNewerOnes) {
    ListFixture fx;
    fx.openWrite(true);
    unsigned index = 0;
    fx.writer(fx.impl().cameraDefinitionWriter).writeCameraDefinition(kCamera, index);
    EXPECT_TRUE(fx.closePackage()) << fx.log();

    // Version 1 has two more floats between the field of view and the ortho height. The odd values
    // 77 and 88 stand there so that a reader which fails to skip them reports an ortho height of
    // 77 instead of 4.
    const std::vector<u8> v1 = concat({{3}, floats({1, 2, 3, 4, 5, 6, 0, 1, 0, 1.25f, 30, 77, 88, 4})});
    // Laid out like a version 2 entry, so only the version number can be the reason for refusing
    // it.
    const std::vector<u8> v3 = concat({{3}, floats({1, 2, 3, 4, 5, 6, 0, 1, 0, 1.25f, 30, 4})});
    fx.replaceSideFile(
        "CameraDefinitions.bin", writePack([&](IPackageWriteStream& out) {
            out.beginEntry("Quellmar.Stratolattice.Camera", "Quellmar.Stratolattice.CameraDefinition", 1);
            out.writeBytes(v1.data(), v1.size());
            out.beginEntry("Quellmar.Stratolattice.Camera", "Quellmar.Stratolattice.CameraDefinition", 3);
            out.writeBytes(v3.data(), v3.size());
        }));
    fx.openRead();
    auto& reader = fx.reader(fx.impl().cameraDefinitionReader);
    const std::unique_ptr<CameraDefinition> old{reader.readCameraDefinition(0)};
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->getFOV(), 30.0f);
    EXPECT_EQ(old->getOrthoHeight(), 4.0f);
    EXPECT_EQ(old->getUpDirection(), core::math::UnitVector3<float>(0, 1, 0));
    // A newer version gives null for that entry alone; the version 1 entry beside it was read from
    // the same file.
    EXPECT_EQ(reader.readCameraDefinition(1), nullptr);
}

TEST(LightDefinitionStreams, RoundTripAndClampStoredColours) {
    // Runs the same round trip with the list embedded and in a side file. Only the second case has
    // a file whose bytes can be compared, but both must give the same definition back.
    for (const bool external : {false, true}) {
        SCOPED_TRACE(external);
        ListFixture fx;
        fx.openWrite(external);
        auto& writer = fx.writer(fx.impl().lightDefinitionWriter);
        const LightDefinition light({1, 2, 3}, {0, 0, -1}, Color(0.25f, 0.5f, 1), 3.0f, 30.0f, 0.5f,
                                    ILightDefinition::Spot);
        unsigned index = 9;
        ASSERT_TRUE(writer.writeLightDefinition(light, index));
        EXPECT_EQ(index, 0u);
        EXPECT_TRUE(fx.closePackage()) << fx.log();
        if (external) {
            // Twelve floats in constructor order come first and the light type closes the entry as
            // one byte, 2 for a spot light. The camera entry differs in this, as its projection
            // byte comes first.
            const std::vector<u8> payload = concat({floats({1, 2, 3, 0, 0, -1, 0.25f, 0.5f, 1, 3, 30, 0.5f}), {2}});
            EXPECT_EQ(fx.sideFile("LightDefinitions.bin"),
                      listPack("Quellmar.Stratolattice.Light", "Quellmar.Stratolattice.LightDefinition", 1, {payload}));
        }
        fx.openRead();
        auto& reader = fx.reader(fx.impl().lightDefinitionReader);
        const std::unique_ptr<LightDefinition> back{reader.readLightDefinition(0)};
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->getIntensity(), 3.0f);
        EXPECT_EQ(back->getSpotAngle(), 30.0f);
        EXPECT_EQ(back->getColor().g(), 0.5f);
        EXPECT_EQ(back->getType(), ILightDefinition::Spot);
    }

    // A second package checks colours outside the range 0 to 1. They are put in through a replaced
    // side file, so the check concerns the reader and does not depend on what the writer accepts.
    ListFixture fx;
    fx.openWrite(true);
    unsigned index = 0;
    fx.writer(fx.impl().lightDefinitionWriter)
        .writeLightDefinition(LightDefinition(ILightDefinition::LightType{0}), index);
    EXPECT_TRUE(fx.closePackage());
    // Stored red 2.5 must read as 1, green -1 as 0, and blue 0.5 must stay as it is, which shows
    // that values inside the range are not touched.
    fx.replaceSideFile("LightDefinitions.bin",
                       listPack("Quellmar.Stratolattice.Light", "Quellmar.Stratolattice.LightDefinition", 1,
                                {concat({floats({0, 0, 0, 1, 0, 0, 2.5f, -1, 0.5f, 1, 45, 0}), {0}})}));
    fx.openRead();
    const std::unique_ptr<LightDefinition> clamped{fx.reader(fx.impl().lightDefinitionReader).readLightDefinition(0)};
    ASSERT_NE(clamped, nullptr);
    EXPECT_EQ(clamped->getColor().r(), 1.0f);
    EXPECT_EQ(clamped->getColor().g(), 0.0f);
    EXPECT_EQ(clamped->getColor().b(), 0.5f);
}

// Two instances share one node path, which covers the registry that maps paths to entry indices as
// well as the stored bytes.
TEST(InstanceStreams, StoreVisibilityFixedWidthEntryTransformAndPath) {
    ListFixture fx;
    fx.openWrite(true);
    auto& writer = fx.writer(fx.impl().cameraInstanceWriter, "scene/CameraList.bin", "CameraList.bin",
                             core::WideString(L"CameraList.tmp"), fx.impl().cameraRegistryIndex);
    const unsigned steps[] = {0, 2};
    const InstanceTreeNode::PathID path(steps, 2);
    Instance hidden(300, TranslationTransform({1, 0, 0}), path);
    hidden.setVisible(false);
    ASSERT_TRUE(writer.writeInstance(hidden));
    ASSERT_TRUE(writer.writeInstance(Instance(1, core::math::IdentityTransform(), path)));
    // Writing an instance also records its path in the registry chosen by the index given to the
    // writer. A path may occur more than once: both instances are found under 0:2, with entries 0
    // and 1 in writing order.
    const PathIndex& registry = *fx.impl().instanceRegistries.at(fx.impl().cameraRegistryIndex);
    const auto [from, to] = registry.equal_range(path);
    ASSERT_EQ(std::distance(from, to), 2);
    EXPECT_EQ(from->second, 0u);
    EXPECT_EQ(std::next(from)->second, 1u);
    EXPECT_TRUE(writer.close());
    EXPECT_TRUE(fx.closePackage()) << fx.log();

    // The definition entry always takes four bytes, low byte first: 300 is 0x012C and becomes 2C
    // 01 00 00. A variable-length number would have been AC 02.
    std::vector<u8> first = {0, 0x2C, 0x01, 0, 0};     // hidden, entry 300 as U32
    append(first, {0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F});  // translation kind and x
    // Grows the entry by two doubles of zero. The size is read before the call, so the 16 bytes
    // are added to what is already there.
    first.resize(first.size() + 16, 0);                // y and z
    append(first, {2, 0, 2});                          // path 0:2
    // Visible, entry 1 in four bytes, transform kind 4 for the identity with no data after it,
    // then the path as a count of 2 and the steps 0 and 2.
    const std::vector<u8> second = {1, 1, 0, 0, 0, 4, 2, 0, 2};
    EXPECT_EQ(fx.sideFile("CameraList.bin"),
              listPack("Quellmar.Stratolattice.Instance", "Quellmar.Stratolattice.InstanceData", 2, {first, second}));

    fx.openRead();
    auto& reader = fx.reader(fx.impl().cameraInstanceReader, "scene/CameraList.bin", "CameraList.bin");
    ASSERT_EQ(reader.getInstanceCount(), 2u);
    const std::unique_ptr<Instance> back{reader.readInstance(0)};
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->isVisible());
    EXPECT_EQ(back->getDefinitionEntry(), 300u);
    EXPECT_EQ(back->getInstanceNodeID(), path);
    EXPECT_EQ(back->getTransform()->type(), core::math::TransformType::Translation);
    const std::unique_ptr<Instance> shown{reader.readInstance(1)};
    EXPECT_TRUE(shown->isVisible());
}

// Version 1 has no visibility byte and starts with the definition entry: 7 in four bytes, identity
// kind 4, then a path of one step, 3. Reading the leading 7 as a visibility flag would shift every
// later field.
TEST(InstanceStreams, VersionOneEntriesAreVisible) {
    ListFixture fx;
    fx.openWrite(true);
    fx.writer(fx.impl().lightInstanceWriter, "scene/LightList.bin", "LightList.bin", core::WideString(L"LightList.tmp"),
              fx.impl().lightRegistryIndex)
        .writeInstance(Instance(0, core::math::IdentityTransform(), {}));
    EXPECT_TRUE(fx.closePackage());
    fx.replaceSideFile("LightList.bin", listPack("Quellmar.Stratolattice.Instance",
                                                 "Quellmar.Stratolattice.InstanceData", 1, {{7, 0, 0, 0, 4, 1, 3}}));
    fx.openRead();
    auto& reader = fx.reader(fx.impl().lightInstanceReader, "scene/LightList.bin", "LightList.bin");
    const std::unique_ptr<Instance> old{reader.readInstance(0)};
    ASSERT_NE(old, nullptr);
    EXPECT_TRUE(old->isVisible());
    EXPECT_EQ(old->getDefinitionEntry(), 7u);
    EXPECT_EQ(old->getInstanceNodeID().toString(), "3");
}

// Each writer is closed before use and must then return false, leave the caller's index alone and
// log its own text. The camera writer logs a warning where the other two log an error, so the
// severities are checked along with the words.
TEST(CameraAndLightStreams, ClosedWritersRefuseWithTheirMessages) {
    ListFixture fx;
    fx.openWrite(false);
    auto& cameras = fx.writer(fx.impl().cameraDefinitionWriter);
    auto& lights = fx.writer(fx.impl().lightDefinitionWriter);
    auto& instances = fx.writer(fx.impl().cameraInstanceWriter, "scene/CameraList.bin", "CameraList.bin",
                                core::WideString(L"CameraList.tmp"), fx.impl().cameraRegistryIndex);
    EXPECT_TRUE(cameras.close());
    EXPECT_TRUE(lights.close());
    EXPECT_TRUE(instances.close());
    unsigned index = 42;
    EXPECT_FALSE(cameras.writeCameraDefinition(kCamera, index));
    EXPECT_FALSE(lights.writeLightDefinition(LightDefinition(ILightDefinition::LightType{0}), index));
    EXPECT_FALSE(instances.writeInstance(Instance(0, core::math::IdentityTransform(), {})));
    // Still the 42 set above, so neither refused definition call wrote to its output argument.
    EXPECT_EQ(index, 42u);
    EXPECT_TRUE(
        fx.loggedWith("package::CameraDefinitionWriter: Could not write camera definition, stream for "
                      "scene/CameraDefinitions.bin is closed.",
                      LogSeverity::Warning))
        << fx.log();
    EXPECT_TRUE(
        fx.loggedWith("package::LightDefinitionWriterStream: Could not write light definition, stream for "
                      "scene/LightDefinitions.bin is closed.",
                      LogSeverity::Error))
        << fx.log();
    EXPECT_TRUE(
        fx.loggedWith("package::CameraAndLightInstanceWriterStream: Could not write instance list, stream for "
                      "scene/CameraList.bin is closed.",
                      LogSeverity::Error))
        << fx.log();
    // A refused instance must not be registered, or its path would point to an entry that was
    // never stored.
    EXPECT_TRUE(fx.impl().instanceRegistries.at(fx.impl().cameraRegistryIndex)->empty());
    // Closing a writer a second time succeeds and does no harm to the closing of the package that
    // follows.
    EXPECT_TRUE(cameras.close());
    EXPECT_TRUE(fx.closePackage());

    fx.openRead();
    // Uses the reader in the package's slot if there is one, and otherwise puts a new one there
    // without opening it. Either way it has no definitions to offer, so it reports a count of 0
    // and returns null.
    auto& reader =
        *(fx.impl().cameraDefinitionReader
              ? fx.impl().cameraDefinitionReader
              : (fx.impl().cameraDefinitionReader = ownStream(new CameraDefinitionReaderStream(fx.package.get()))));
    EXPECT_EQ(reader.readCameraDefinition(0), nullptr);
    EXPECT_EQ(reader.getCameraDefinitionCount(), 0u);
}

}  // namespace
