// The exported handle: every operation forwards to the package implementation.
#include <stratolattice/package/package.h>

#include "core/destructor_step.h"
#include "package/container/package_impl.h"

namespace quellmar::stratolattice::package {

using core::LogSeverity;
using core::UTF8String;

namespace {

// An open that runs out of memory while it makes the streams leaves some of them unmade: the next getter
// makes them all anew, which may run out of memory in turn. The viewpoint-tree reader is the last stream that
// makeStreams makes, so a package that holds it holds them all.
PackageImpl& withStreams(PackageImpl* impl) {
    if (!impl->viewpointTreeReader) {
        // Releasing first also clears the table pointers and instance registries that belong to
        // the unfinished set, so the new constructors publish theirs from an empty state. For
        // example, if memory ran out at the fourth writer, the three made before it go here and
        // all streams are made again.
        impl->releaseStreams();
        impl->makeStreams();
    }
    return *impl;
}

}  // namespace

// The streams reach the implementation through this object, so they are made once it holds it.
Package::Package(const UTF8String& fileName, IReadFileMap* fileMap) : impl_(new PackageImpl(fileName, fileMap, this)) {
    // No destructor runs for a package whose construction fails: what it made so far goes here.
    try {
        impl_->makeStreams();
    } catch (...) {
        // The streams go while the implementation is still whole, because they reach it through
        // this object; only then may it be deleted.
        impl_->releaseStreams();
        delete impl_;
        throw;
    }
}

Package::~Package() {
    // A package left open for writing is finished here, but the result is dropped: a host that
    // must know whether the package was written calls close() itself. On a closed package this
    // step closes no stream.
    core::destructorStep([this] { impl_->close(); });
    impl_->releaseStreams();
    delete impl_;
}

// The stream must already be open for writing, as only a file that the package makes itself is
// opened and closed by it. It must live at least until close(). The true is the loadAll argument,
// which a write does not look at. An open on a package that is not closed gives false and leaves
// the running one alone.
bool Package::openForWrite(core::IDataWriteStream* stream, bool external, CompressionLevel level) {
    return impl_->open(PackageImpl::Writing, external, level, true, nullptr, stream);
}
bool Package::openForWrite(bool external, CompressionLevel level) {
    return impl_->open(PackageImpl::Writing, external, level, true, nullptr, nullptr);
}
// Unlike the write case, the host's stream is opened here through its openForRead. True means that
// the archive and its manifest could be read, not that every stream is present. With loadAll false
// the readers are made but not opened.
bool Package::openForRead(core::IDataReadStream* stream, bool loadAll) {
    return impl_->open(PackageImpl::Reading, false, CompressionDefault, loadAll, stream, nullptr);
}
bool Package::openForRead(bool loadAll) {
    return impl_->open(PackageImpl::Reading, false, CompressionDefault, loadAll, nullptr, nullptr);
}
// After a write, false can come from a writer, the manifest, the archive or a temporary file left
// behind. The state is closed in either case, so a second call gives true even when the first gave
// false: keep the first result.
bool Package::close() {
    return impl_->close();
}

const UTF8String& Package::getFileName() const {
    return impl_->fileMap.fileName;
}
const UTF8String& Package::getToolkitVersion() const {
    return impl_->manifest.getToolkitVersion();
}
core::Logger* Package::getLogger() const {
    return impl_->logger.get();
}
// Not const, because the first call after openForRead with loadAll false reads the metadata from
// the package. The reference is to the one object that close() writes, so changes made before then
// reach the package. To carry metadata over from such a read into a new write, call this in
// between; openForWrite keeps what is held and loads nothing.
Metadata& Package::getMetadata() {
    return impl_->getMetadata();
}

// The streams of the last open; references to incomplete types, so no stream header is needed here.
CameraDefinitionReaderStream& Package::getCameraDefinitionReaderStream() {
    // References from these getters survive close() but not the next open that starts from a
    // closed package, which releases all streams and makes new ones.
    return *withStreams(impl_).cameraDefinitionReader;
}
CameraAndLightInstanceReaderStream& Package::getCameraInstanceReaderStream() {
    return *withStreams(impl_).cameraInstanceReader;
}
FragmentReaderStream& Package::getFragmentReaderStream() {
    return *withStreams(impl_).fragmentReader;
}
GeometryReaderStream& Package::getGeometryReaderStream() {
    return *withStreams(impl_).geometryReader;
}
InstanceTreeReaderStream& Package::getInstanceTreeReaderStream() {
    return *withStreams(impl_).instanceTreeReader;
}
LightDefinitionReaderStream& Package::getLightDefinitionReaderStream() {
    return *withStreams(impl_).lightDefinitionReader;
}
CameraAndLightInstanceReaderStream& Package::getLightInstanceReaderStream() {
    return *withStreams(impl_).lightInstanceReader;
}
MaterialReaderStream& Package::getMaterialReaderStream() {
    return *withStreams(impl_).materialReader;
}
MetadataReaderStream& Package::getMetadataReaderStream() {
    return *withStreams(impl_).metadataReader;
}
OverrideSetReaderStream& Package::getOverrideSetReaderStream() {
    return *withStreams(impl_).overrideSetReader;
}
SetReaderStream& Package::getSetReaderStream() {
    return *withStreams(impl_).setReader;
}
TopologyReaderStream& Package::getTopologyReaderStream() {
    return *withStreams(impl_).topologyReader;
}
ViewpointReaderStream& Package::getViewpointReaderStream() {
    return *withStreams(impl_).viewpointReader;
}
NamedItemTreeReaderStream& Package::getViewpointTreeReaderStream() {
    return *withStreams(impl_).viewpointTreeReader;
}
// The writers from here to the set writer were already opened by openForWrite, so their getters
// only hand them out.
CameraDefinitionWriterStream& Package::getCameraDefinitionWriterStream() {
    return *withStreams(impl_).cameraDefinitionWriter;
}
FragmentWriterStream& Package::getFragmentWriterStream() {
    return *withStreams(impl_).fragmentWriter;
}
GeometryWriterStream& Package::getGeometryWriterStream() {
    return *withStreams(impl_).geometryWriter;
}
InstanceTreeWriterStream& Package::getInstanceTreeWriterStream() {
    return *withStreams(impl_).instanceTreeWriter;
}
LightDefinitionWriterStream& Package::getLightDefinitionWriterStream() {
    return *withStreams(impl_).lightDefinitionWriter;
}
MaterialWriterStream& Package::getMaterialWriterStream() {
    return *withStreams(impl_).materialWriter;
}
SetWriterStream& Package::getSetWriterStream() {
    return *withStreams(impl_).setWriter;
}
OverrideSetWriterStream& Package::getOverrideSetWriterStream() {
    // This writer and the two below open when taken while the package is being written. If that
    // open fails the host still receives the writer, and close() later gives false. The call must
    // therefore go through the implementation's getter and not straight to the member.
    return withStreams(impl_).getOverrideSetWriterStream();
}
ViewpointWriterStream& Package::getViewpointWriterStream() {
    return withStreams(impl_).getViewpointWriterStream();
}
NamedItemTreeWriterStream& Package::getViewpointTreeWriterStream() {
    return withStreams(impl_).getViewpointTreeWriterStream();
}

bool Package::addAssetEntry(const AssetEntry& entry, bool compress) {
    // Null marks an entry given without a type set; both overloads meet in the same call.
    return impl_->addHostAssetEntry(entry, nullptr, compress);
}
bool Package::addAssetEntry(const AssetEntry& entry, const TypeSet& typeSet, bool compress) {
    return impl_->addHostAssetEntry(entry, &typeSet, compress);
}
bool Package::addTypeSet(const TypeSet& typeSet, UTF8String& id) {
    return impl_->addTypeSet(typeSet, id);
}
// Counts and lookups read the manifest in memory, which a read open replaces with that of the
// package and a write open resets.
int Package::getAssetCount() const {
    return static_cast<int>(impl_->manifest.getAssetCount());
}
int Package::getAssetCount(const UTF8String& type) const {
    return static_cast<int>(impl_->manifest.getAssetCount(type));
}
bool Package::getAssetEntry(u32 index, AssetEntry& out) const {
    return impl_->manifest.getAssetEntry(index, out);
}
bool Package::getAssetEntry(const UTF8String& id, AssetEntry& out) const {
    return impl_->manifest.getAssetEntry(id.value(), out);
}
bool Package::getAssetEntry(const UTF8String& type, u32 index, AssetEntry& out) const {
    return impl_->manifest.getAssetEntry(type.value(), index, out);
}
bool Package::getTypeSet(const UTF8String& id, TypeSet& out) const {
    return impl_->manifest.getTypeSet(id, out);
}
void Package::setQuellmarID(const UTF8String& system, const UTF8String& type, const UTF8String& id,
                            const UTF8String& version) {
    impl_->setQuellmarID(system, type, id, version);
}

// This and the five shorthands below differ only in severity and meet in logHostLine, so a change
// to the handling of host lines belongs there.
bool Package::log(LogSeverity severity, const UTF8String& text) {
    return impl_->logHostLine(severity, text);
}
bool Package::logTrace(const UTF8String& text) {
    return impl_->logHostLine(LogSeverity::Trace, text);
}
bool Package::logInfo(const UTF8String& text) {
    return impl_->logHostLine(LogSeverity::Info, text);
}
bool Package::logWarning(const UTF8String& text) {
    return impl_->logHostLine(LogSeverity::Warning, text);
}
bool Package::logError(const UTF8String& text) {
    return impl_->logHostLine(LogSeverity::Error, text);
}
bool Package::logCriticalFailure(const UTF8String& text) {
    return impl_->logHostLine(LogSeverity::Critical, text);
}

}  // namespace quellmar::stratolattice::package
