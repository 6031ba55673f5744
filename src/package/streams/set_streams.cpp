#include <stratolattice/package/package.h>
#include <stratolattice/package/streams/set_streams.h>

#include "package/container/log_sources.h"
#include "package/container/package_impl.h"
#include "package/streams/list_stream.h"

#include <memory>

// The set list: a name, a U32 id count and the ids as U64V, in the order added.

namespace quellmar::stratolattice::package {

SetWriterStream::SetWriterStream(Package* package)
    : SceneListWriterStream(std::make_unique<ListWriter>(package->getImpl(), lists::kSets)) {}

void SetWriterStream::beginSet(const core::UTF8String& name) {
    name_ = name;
    ids_.clear();
}

void SetWriterStream::addDatabaseId(u64 id) {
    ids_.push_back(id);
}

void SetWriterStream::endSet() {
    if (name_.isEmpty()) {
        writer_->log(core::LogSeverity::Warning, ": endSet() called with empty set name. Skipping set.");
        return;
    }
    if (ids_.empty()) {
        writer_->log(core::LogSeverity::Warning, ": endSet() called with no database ids added. Skipping set.");
        return;
    }
    IPackageWriteStream* out = writer_->beginEntry();
    if (out == nullptr) return;
    out->writeUTF8String(name_);
    out->writeU32(static_cast<u32>(ids_.size()));
    for (const u64 id : ids_) out->writeU64V(id);
    writer_->endEntry();
    name_ = core::UTF8String();
    ids_.clear();
}

SetReaderStream::SetReaderStream(Package* package)
    : SceneListReaderStream(std::make_unique<ListReader>(package->getImpl(), lists::kSets, true)) {}

bool SetReaderStream::beginSet(unsigned index) {
    endSet();
    if (!reader_->isInitialized()) {
        reader_->package->logWarning(logsource::SetReaderStream + ": Cannot read sets: reader closed.");
        return false;
    }
    int version = 0;
    IPackageReadStream* in = reader_->seek(index, version);
    if (in == nullptr) return false;
    core::UTF8String name;
    in->readUTF8String(name);
    const u32 count = in->readU32();
    // Every id takes at least one byte.
    if (in->failed() || count > in->bytesLeft()) return false;
    std::vector<u64> ids(count);
    for (u64& id : ids) id = in->readU64V();
    if (in->failed()) return false;
    name_ = std::move(name);
    ids_ = std::move(ids);
    return true;
}

void SetReaderStream::endSet() {
    name_ = core::UTF8String();
    ids_.clear();
}

}  // namespace quellmar::stratolattice::package
