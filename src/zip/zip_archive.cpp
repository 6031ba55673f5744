/*
 * Turns archive calls into work on the block manager, which holds the directory and the local
 * blocks, while entries_ keeps a ZipEntry wrapper per name over such a block. An open must succeed
 * before entries can be added or the archive closed. Streams go out as raw pointers and stay
 * registered until the matching close call or the destructor destroys them. A write passes through
 * openEntryForWrite(), the stream, closeWriteStream(), which prepares the entry's block, and
 * lastly close(), which commits the archive.
 */
#include "zip/zip_archive_impl.h"

#include "zip/zip_block_io_stream.h"
#include "zip/zip_central_dir.h"
#include "zip/zip_entry_read_stream.h"
#include "zip/zip_entry_write_stream.h"
#include "zip/zip_local_file_block.h"

namespace quellmar::stratolattice::zip64 {

using namespace record;

ZipArchive::ZipArchive(std::unique_ptr<ZipArchiveIOStreamAdapter> adapter, bool ownsStream)
    : manager_(std::make_unique<ZipDataBlockManager>(std::move(adapter), true)), ownsStream_(ownsStream) {}

ZipArchive::~ZipArchive() {
    // Streams not handed back go first, as they were made over entries and blocks that are torn
    // down below.
    for (IDataReadStream* reader : openReaders_) delete reader;
    for (IDataWriteStream* writer : openWriters_) delete writer;
    manager_.reset();
    entries_.clear();
}

bool ZipArchive::open(u32 mode) {
    // opened_ stays false here, so addEntry() and close() still refuse after such a call.
    if (mode > ZipOpenReadAlso) return true;
    if (opened_) return false;
    if (mode == ZipOpenCreate || mode == ZipOpenCreateZip64) {
        if (!manager_->canWrite()) return false;
        manager_->createArchive(mode == ZipOpenCreateZip64);
        opened_ = true;
        return true;
    }
    if (!manager_->readCentralDir()) return false;
    // With lazyLookup_ the local blocks are not read here; getEntry() looks one up by name when
    // asked.
    if (!lazyLookup_ && !manager_->readLocalBlocks()) return false;
    syncEntries();
    opened_ = true;
    return true;
}

bool ZipArchive::openFromSnapshot(const std::vector<u8>& snapshot) {
    if (opened_ || !manager_->restoreDirectory(snapshot)) return false;
    syncEntries();
    opened_ = true;
    return true;
}

void ZipArchive::syncEntries() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        ZipLocalFileBlock* block = manager_->findLocalBlock(it->first);
        // A wrapper whose block is gone or was replaced must go, since it refers to that block.
        // One whose block is unchanged is kept, so pointers from getEntry() stay valid.
        if (block == nullptr || it->second->blockPointer() != block) {
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& [name, block] : manager_->localBlocks()) {
        if (entries_.count(name) == 0) entries_.emplace(name, std::make_unique<ZipEntry>(*this, *block));
    }
}

bool ZipArchive::addEntry(const char* name, u32 method, u32 option, bool reserved) {
    // Duplicates are judged by the central directory, as entries_ may lack names that were not
    // looked up yet.
    if (!opened_ || name == nullptr || hasEntry(name)) return false;
    ZipLocalFileBlock* block = manager_->addLocalBlock(name, method, option, reserved);
    if (block == nullptr) return false;
    entries_[name] = std::make_unique<ZipEntry>(*this, *block);
    return true;
}

bool ZipArchive::close() {
    if (!opened_) return false;
    // The stream was closed by then, so a repeated close() only repeats the first result.
    if (finished_) return finishedResult_;
    // An archive over a read stream is complete as it was read, and nothing is written to it.
    if (!manager_->canWrite()) return true;
    const bool committed = manager_->commit();
    const bool cut = !manager_->isLongerThanArchive() || manager_->truncateToEnd();
    // streamFailed() is asked last, so that it also covers the work of commit() and the
    // truncation.
    bool ok = committed && cut && !manager_->streamFailed();
    // An owned stream is closed here, so that a failure of its last bytes shows in this result; only a
    // complete archive lets go of its stream, an incomplete one can still be finished.
    if (ownsStream_ && ok && manager_->canWrite()) {
        ok = manager_->finishStream();
        finished_ = true;
        finishedResult_ = ok;
    }
    return ok;
}

u64 ZipArchive::getEntryCount() const {
    return manager_->centralDir().getHeaderCount();
}

const char* ZipArchive::getEntryName(u64 index) const {
    const auto& headers = manager_->centralDir().getHeaders();
    return index < headers.size() ? headers[index]->getName().c_str() : nullptr;
}

bool ZipArchive::hasEntry(const char* name) const {
    return name != nullptr && manager_->centralDir().hasHeader(name);
}

IZipEntry* ZipArchive::getEntry(const char* name) {
    if (name == nullptr) return nullptr;
    auto it = entries_.find(name);
    if (it != entries_.end()) return it->second.get();
    if (!lazyLookup_) return nullptr;
    ZipLocalFileBlock* block = manager_->lookupLocalBlock(name);
    if (block == nullptr) return nullptr;
    return entries_.emplace(name, std::make_unique<ZipEntry>(*this, *block)).first->second.get();
}

IDataReadStream* ZipArchive::openEntryForRead(const char* name) {
    auto* entry = static_cast<ZipEntry*>(getEntry(name));
    if (entry == nullptr) return nullptr;
    auto stream = std::make_unique<ZipEntryReadStream>(*entry);
    // Registered before release(), so that the stream still has an owner if the insertion throws.
    openReaders_.insert(stream.get());
    return stream.release();
}

int ZipArchive::levelForOption(u32 option) {
    switch (option) {
        case ZipOptionMaximum:
            return 9;
        case ZipOptionFast:
            return 3;
        case ZipOptionSuperFast:
            return 1;
        default:
            return 6;
    }
}

IDataWriteStream* ZipArchive::openEntryForWrite(const char* name, IDataWriteStream* previousContent, u64 sizeHint,
                                                u32 method, u32 option, u32 placement, u64, u32 indexMode) {
    // The refusals come before setMethodAndOption(), so a refused call does not change the method.
    // A size hint of 500 passes with placement 0 or 1; a hint of 0 passes with any placement but
    // 1.
    if (placement == ZipPlaceAppend && sizeHint != 0) return nullptr;
    if (placement == ZipPlaceByHintRequired && sizeHint == 0) return nullptr;
    // Any other placement would drop the data while the header describes it.
    if (placement > ZipPlaceAppend && sizeHint != 0) return nullptr;
    if (method != ZipStored && method != ZipDeflated) return nullptr;
    auto* entry = static_cast<ZipEntry*>(getEntry(name));
    if (entry == nullptr) return nullptr;
    ZipLocalFileBlock& block = entry->block();
    if (block.ioStream() != nullptr && block.ioStream()->isWriting()) return nullptr;
    // Plain bytes under encryption flags would be taken for ciphertext.
    if ((block.getFlags() & (kFlagEncrypted | kFlagStrongEncryption)) != 0) return nullptr;
    // The old content is copied out while the header still describes it, before the method changes
    // and the writer opens. closeReadStream() takes a null reader and just returns false.
    if (previousContent != nullptr) {
        IDataReadStream* reader = openEntryForRead(name);
        if (reader != nullptr && reader->openForRead()) {
            std::vector<u8> chunk(8192);
            for (u64 n; (n = reader->read(chunk.data(), chunk.size())) != 0;) previousContent->write(chunk.data(), n);
        }
        closeReadStream(reader);
    }
    block.setMethodAndOption(method, option);
    auto stream = std::make_unique<ZipEntryWriteStream>(*entry, levelForOption(option), method, indexMode == 1);
    if (!stream->openForWrite()) return nullptr;
    // Without a hint every accepted placement becomes an append, be it 0 or 7.
    stream->setSizeHint(sizeHint, sizeHint == 0 ? ZipPlaceAppend : placement);
    openWriters_.insert(stream.get());
    return stream.release();
}

bool ZipArchive::closeReadStream(IDataReadStream* stream) {
    // A null pointer or another stream type is refused and not destroyed.
    auto* reader = dynamic_cast<ZipEntryReadStream*>(stream);
    if (reader == nullptr) return false;
    const std::unique_ptr<ZipEntryReadStream> owned(reader);
    openReaders_.erase(stream);
    const bool sound = !reader->failed();
    reader->closeForRead();
    return sound;
}

bool ZipArchive::closeWriteStream(IDataWriteStream* stream) {
    auto* writer = dynamic_cast<ZipEntryWriteStream*>(stream);
    if (writer == nullptr) return false;
    std::unique_ptr<ZipEntryWriteStream> owned(writer);
    openWriters_.erase(stream);
    // Taken while the writer lives and used after it is destroyed. prepare() comes after
    // closeForWrite(), which finishes the data, and runs even when closing failed.
    ZipLocalFileBlock& block = writer->entry().block();
    const bool ok = writer->closeForWrite();
    owned.reset();
    block.prepare();
    return ok;
}

}  // namespace quellmar::stratolattice::zip64
