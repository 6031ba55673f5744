/*
 * Reads fragments back by index, joining three sources: the fragment list, the geometry-metadata
 * list and the package's materials. The calls run open, initialize, prepare until ready, then
 * read, and each stage takes the metadata reader along with the fragment list. A metadata list
 * that stayed closed does not hold up the fragment list, because entries of versions 1 and 2 carry
 * their geometry reference themselves.
 */
#include <stratolattice/materials/material_reader_stream.h>
#include <stratolattice/package/package.h>

#include "core/destructor_step.h"
#include "package/container/log_sources.h"
#include "package/streams/fragment_format.h"
#include "package/streams/fragment_streams_impl.h"

#include <string>

namespace quellmar::stratolattice::package {

using namespace fragmentformat;
using Impl = FragmentReaderStream::FragmentReaderStreamImpl;

namespace {

core::UTF8String materialIdAt(PackageImpl& package, u32 entry) {
    // Without a material reader the ID is empty, though the fragment still gets its material entry
    // number.
    if (!package.materialReader) return {};
    return core::UTF8String(package.getMaterialReaderStream().getSingleMaterialId(entry));
}

}  // namespace

Impl::~FragmentReaderStreamImpl() {
    // Runs while the metadata reader, a member, is still alive; `Impl::` names the override that a
    // destructor would reach in any case.
    core::destructorStep([this] { Impl::close(); });
}

bool Impl::openList() {
    if (state != Closed) return false;
    if (!ArchiveReader::open(kFragmentEntryName, kFragmentExternalName)) {
        package->logWarning(logsource::FragmentReaderStream + ": Failed to open fragment list pack file.");
        return false;
    }
    // The result is not needed here: prepare and isReady look at the metadata reader's own state.
    geometryMetadataReader.open();
    return true;
}

bool Impl::initializeList() {
    if (state != Opened) return false;
    geometryMetadataReader.initialize();
    if (!ArchivePackFileReader::initialize(false)) {
        package->logWarning(logsource::FragmentReaderStream + ": Failed to open fragment list pack file.");
        return false;
    }
    return true;
}

bool Impl::prepare() {
    // A closed metadata reader is skipped; an open one must succeed before the fragment list is
    // asked.
    if (geometryMetadataReader.state != Closed && !geometryMetadataReader.prepare()) return false;
    return ArchivePackFileReader::prepare();
}

bool Impl::isReady() {
    if (geometryMetadataReader.state != Closed && !geometryMetadataReader.isReady()) return false;
    return ArchivePackFileReader::isReady();
}

bool Impl::close() {
    if (state == Closed) {
        package->log(
            core::LogSeverity::Info,
            logsource::FragmentReaderStream + ": Attempting to close Fragment reader, but reader is already closed.");
        return true;
    }
    geometryMetadataReader.close();
    return ArchivePackFileReader::close();
}

bool Impl::readFragmentEntry(u32 index, Fragment& fragment) {
    const int version = seekToEntry(index, static_cast<int>(kFragmentVersion));
    if (version < 0) return false;
    FragmentFields fields;
    if (!readFragmentFields(*packStream, version, fields)) {
        package->logWarning(logsource::FragmentReaderStream + ": Cannot parse entry " + std::to_string(index) +
                            ". The entry is damaged.");
        return false;
    }
    // Starts from the caller's metadata, so for versions 1 and 2, which store just a reference,
    // the other fields keep the values passed in.
    GeometryMetadata geometry = fragment.getGeometryMetadata();
    if (version <= 2) {
        geometry.geometryReference = fields.reference;
    } else if (!geometryMetadataReader.readGeometryMetadataEntry(fields.metadataIndex, geometry)) {
        package->logWarning(logsource::FragmentReaderStream + ": Cannot parse entry " + std::to_string(index) +
                            ". Could not read the entry's geometry metadata.");
        return false;
    }
    const core::UTF8String materialID = materialIdAt(*package, fields.materialEntry);
    // The geometry ID is taken from the fragment passed in, as the entry stores none.
    Fragment read(materialID.value(), fields.transform.get(), fields.path, fragment.getGeometryID(), fields.box,
                  static_cast<long long>(fields.databaseID));
    read.setGeometryMetadata(geometry);
    read.setMaterialEntry(fields.materialEntry);
    read.setVisible(fields.visible);
    // Assigned last, so every false return above leaves the caller's fragment unchanged.
    fragment = std::move(read);
    return true;
}

FragmentReaderStream::FragmentReaderStream(Package* package) : impl_(std::make_unique<Impl>(package->getImpl())) {}
// Defaulted here, where the implementation class is complete, as its deletion through impl_
// requires.
FragmentReaderStream::~FragmentReaderStream() = default;
bool FragmentReaderStream::open() {
    return impl_->openList();
}
bool FragmentReaderStream::initialize() {
    return impl_->initializeList();
}
bool FragmentReaderStream::prepare() {
    return impl_->prepare();
}
bool FragmentReaderStream::isReady() {
    return impl_->isReady();
}
bool FragmentReaderStream::lockBuffers() {
    return impl_->lockBuffers();
}
bool FragmentReaderStream::unlockBuffers() {
    return impl_->unlockBuffers();
}
bool FragmentReaderStream::close() {
    return impl_->close();
}
u32 FragmentReaderStream::getFragmentCount() {
    return impl_->entryCount;
}
bool FragmentReaderStream::readFragment(u32 index, Fragment& fragment) {
    return impl_->readFragmentEntry(index, fragment);
}

}  // namespace quellmar::stratolattice::package
