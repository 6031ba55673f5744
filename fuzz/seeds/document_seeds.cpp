// Manifests and metadata documents as the package writes them.

#include "package/container/manifest.h"
#include "seed_files.h"

#include <stratolattice/package/model/metadata.h>

namespace quellmar::stratolattice::fuzz {

namespace {

using core::UTF8String;

// Produces manifest and metadata JSON by filling the package's own model classes and calling
// toJSON, so the seeds follow the form the library writes. Each builder has two forms: an
// untouched default object, or one with many fields set. addDocumentSeeds adds both forms of both
// documents, four seeds in all.
std::string manifest(bool full) {
    package::Manifest m;
    if (full) {
        m.setQuellmarID("system", "type", "id", "1.0");
        package::TypeSet types;
        // The two entries share one set, so a single id stands for both types in the assets below.
        types.addTypeSetEntry(package::TypeSetEntry("Quellmar.Package.Fragment", "Fragment", 5));
        types.addTypeSetEntry(package::TypeSetEntry("Quellmar.Package.Geometry", "Mesh", 3));
        UTF8String id;
        // This call comes before the assets because they pass on the id that it is given here;
        // moved below them, they would carry an unset id.
        m.addTypeSet(types, id);
        m.addAssetEntry(package::AssetEntry("embed:/FragmentList.pack", "FragmentList.pack",
                                            "Quellmar.Package.FragmentList", 120, 300, id));
        // Uses the longer constructor, with one more leading string than the embedded entries, so
        // the seed holds both kinds of asset.
        m.addAssetEntry(package::AssetEntry("side.bin", "geometry/0.pf", "geometry/0.pf", "Quellmar.Package.Geometry",
                                            4096, 9000, id));
        m.addAssetEntry(
            package::AssetEntry("embed:/metadata.json", "metadata.json", "Quellmar.Package.Metadata", 40, 40, ""));
    }
    return m.toJSON();
}

std::string metadata(bool full) {
    package::Metadata m;
    if (full) {
        using core::math::Point3;
        m.setDoubleSidedGeometry(true);
        m.setNavigationModeHint("walk");
        m.setWorldUpVector({0, 0, 1}), m.setWorldFrontVector({0, 1, 0}), m.setWorldNorthVector({1, 0, 0});
        // The corners differ on every axis, so swapped axes or swapped corners would show in the
        // output.
        m.setWorldBoundingBox(package::BoundingBox<double>(Point3<double>(-1, -2, -3), Point3<double>(4, 5, 6)));
        m.setDistanceUnit("m"), m.setDefaultDisplayUnit("mm");
        m.setDefaultCameraIndex(3);
        const core::math::TranslationTransform t(core::math::Vector3<double>(1, 2, 3));
        m.setViewToModelTransform(&t);
        m.setRenderEnvironmentStyle("studio"), m.setRenderEnvironmentExposureBias(0.5);
        m.setRenderEnvironmentExposureBase(1.5), m.setRenderEnvironmentRotation(90);
        m.setRenderEnvironmentBackgroundFromEnvironment(true);
        m.setRenderEnvironmentBackgroundColor(0.1, 0.2, 0.3, 1);
        m.setRenderEnvironmentGroundShadow(true), m.setRenderEnvironmentGroundReflection(true);
        m.setRenderEnvironmentAmbientShadows(true, 2, 0.5, 0.25);
        m.setRenderEnvironmentDisplayLines(false), m.setRenderEnvironmentDisplayPoints(false);
        m.setRenderEnvironmentDisplayEdges(true);
        m.setGeoReference(Point3<double>(7.5, 47.1, 400), Point3<double>(0, 0, 0));
        m.setGeoReferenceNative(Point3<double>(2600000, 1200000, 400), "EPSG:2056");
        m.setBooleanProperty("visible", true), m.setNumberProperty("height", 2.5), m.setStringProperty("owner", "x");
        // The array setters return the new array, and one value is added to each so that none is
        // written empty.
        m.setNumberPropertyArray("levels")->addValue(1);
        m.setStringPropertyArray("tags")->addValue("a");
        m.setBooleanPropertyArray("flags")->addValue(false);
    }
    return m.toJSON();
}

}  // namespace

void addDocumentSeeds(SeedFiles& out) {
    // The default documents come first, which fixes the order in which the seeds are numbered.
    for (const bool full : {false, true}) {
        out.add("manifest", manifest(full));
        out.add("metadata", metadata(full));
    }
}

}  // namespace quellmar::stratolattice::fuzz
