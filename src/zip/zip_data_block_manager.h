#pragma once

#include "zip/zip_block.h"
#include "zip/zip_io_adapter.h"

#include <ctime>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quellmar::stratolattice::zip64 {

class ZipCentralDir;
class ZipEndOfCentralDir;
class Zip64EndOfCentralDir;
class Zip64EOCLocator;
class ZipLocalFileBlock;
class ZipLocalFileBlockIOStream;

/// Keeps an archive as an ordered list of blocks over one byte-stream adapter: every local block first, then
/// the central directory, then (in Zip64 form) the Zip64 end record and its locator, then the end record. It
/// reads and creates archives, adds entries, places their data and commits. A failed write is remembered and
/// makes every later commit false.
class ZipDataBlockManager {
public:
    using LocalBlocks = std::map<std::string, std::unique_ptr<ZipLocalFileBlock>>;

    ZipDataBlockManager(std::unique_ptr<ZipArchiveIOStreamAdapter> adapter, bool writable);
    ~ZipDataBlockManager();
    ZipDataBlockManager(const ZipDataBlockManager&) = delete;
    ZipDataBlockManager& operator=(const ZipDataBlockManager&) = delete;

    // Archive operations.
    void createArchive(bool zip64);
    bool readCentralDir();
    /// Reads the local block of every central header; false when one is missing or damaged, or when two of
    /// them overlap.
    bool readLocalBlocks();
    /// A new, empty entry placed where the directory began; null when the name exists.
    ZipLocalFileBlock* addLocalBlock(const std::string& name, u32 method, u32 option, bool reserved);
    /// Prepares every block in list order and writes the changed ones. True when every write so far succeeded
    /// and no entry's data is still open or waiting to be placed.
    bool commit();
    bool isLongerThanArchive();
    bool truncateToEnd();
    /// Closes an owned stream that is written; true when nothing failed.
    bool finishStream() { return adapter_->finish(); }

    // Blocks.
    ZipCentralDir& centralDir();
    ZipEndOfCentralDir* endOfCentralDir() { return endOfCentralDir_.get(); }
    Zip64EndOfCentralDir* zip64EndOfCentralDir() { return zip64EndOfCentralDir_.get(); }
    Zip64EOCLocator* zip64Locator() { return zip64Locator_.get(); }
    const LocalBlocks& localBlocks() const { return localBlocks_; }
    ZipLocalFileBlock* findLocalBlock(const std::string& name) const;
    const std::list<IZipBlock*>& blocks() const { return blocks_; }
    bool isZip64Mode() const { return zip64Mode_; }
    /// Switches to Zip64 form for good: adds the Zip64 end record and its locator.
    void switchToZip64();
    bool isWritable() const { return writable_; }

    // Bytes, at absolute offsets.
    bool readAt(u64 offset, void* buffer, u64 count);
    u64 readSome(u64 offset, void* buffer, u64 count);
    bool writeAt(u64 offset, const void* buffer, u64 count);
    u64 getStreamSize();
    bool canRead() const { return adapter_->canRead(); }
    bool canWrite() const { return adapter_->canWrite(); }
    bool failed() const { return failed_; }
    /// True once the stream itself reported a failure.
    bool streamFailed() const { return adapter_->failed(); }
    void fail() { failed_ = true; }

    // Placement of entry data (zip_block_placement.cpp).
    /// Decides where the block's data goes from the size hint: 2 to append, else 0 with `limit` set to the end
    /// of the room reserved for the data and its descriptor.
    u32 decidePlacement(ZipLocalFileBlock& block, u64 hint, u32 placement, u64& limit);
    /// Writes at the end of the archive when no other entry is growing there; otherwise keeps the bytes until
    /// the end is free. False when a write failed.
    bool appendData(ZipLocalFileBlockIOStream& io, const void* buffer, u64 pos, u64 count);
    /// Writes inside the reserved room; false when the data would outgrow it.
    bool writeReserved(ZipLocalFileBlockIOStream& io, const void* buffer, u64 pos, u64 count, u64 limit);
    /// An entry's writer is done: frees the end of the archive and places data kept in memory.
    void releaseWriter(ZipLocalFileBlockIOStream& io);
    /// An entry's writer starts over: its kept bytes are dropped.
    void dropPending(ZipLocalFileBlockIOStream& io);
    bool hasOpenData() const;
    std::map<u64, u64>& getFreeRanges();
    void eraseFreeRange(u64 first);
    void shrinkFreeRange(u64 first, u64 newFirst);
    void moveBlockToEnd(ZipLocalFileBlock& block);
    /// A header that was read or written at `offset` has moved away; its signature is cleared at the next
    /// commit unless another block covers it by then.
    void noteStaleHeader(u64 offset) { staleHeaders_.push_back(offset); }

    // Operations that the package does not use, each in a file of its own. Those that add or drop local
    // blocks leave the archive's entries to be brought up to date (ZipArchive::syncEntries).
    /// Moves every block down over the free ranges before it; the bytes freed. Needs a stream that can be read,
    /// written and cut, and no open writers; it commits first, so that every block's bytes are in the stream.
    /// 0 when nothing was moved: a refusal moves nothing.
    u64 compact();
    /// Free bytes over free plus used bytes; 0 without free ranges.
    double fragmentation();
    /// The end records, the directory and its headers in one buffer; restoring rebuilds them and the local
    /// blocks without reading the local headers.
    std::vector<u8> snapshotDirectory();
    bool restoreDirectory(const std::vector<u8>& snapshot);
    /// Replaces the entry's block by a gap; its central header stays.
    bool removeLocalBlock(const std::string& name);
    /// Finds a lost local header of the name within the free ranges and registers it.
    bool recoverLocalBlock(const std::string& name);
    /// Reads one local block when it is first asked for.
    ZipLocalFileBlock* lookupLocalBlock(const std::string& name);
    /// Moves the block with its bytes to `offset`; the part of its old range left uncovered becomes a gap.
    bool relocateBlock(ZipLocalFileBlock& block, u64 offset);
    /// Copies `count` bytes from one offset to another through a buffer of at most 1 MiB, in the direction
    /// that keeps overlapping ranges intact.
    bool moveBytes(u64 from, u64 to, u64 count);

    /// DOS form of a local time: date in the upper 16 bits, time in the lower.
    static u32 toDosDateTime(const std::tm& time);
    static u32 dosDateTimeNow();

private:
    friend class ZipEndOfCentralDir;
    friend class ZipCentralDir;
    bool insertBlock(IZipBlock* block);
    /// Lists `block` among the blocks and keeps it under `name`, which no block has yet.
    ZipLocalFileBlock* keepLocalBlock(const std::string& name, std::unique_ptr<ZipLocalFileBlock> block);
    void unlinkBlock(IZipBlock* block);
    bool readEndRecords();
    /// True when no two local blocks share a byte: each entry owns its header, data and descriptor alone, so
    /// that freeing one never frees bytes of another.
    bool blocksAreDisjoint() const;
    void placeAtEnd(ZipLocalFileBlockIOStream& io);
    /// Moves the blocks added behind the growing entry, and the directory, up to its end.
    void followTail(ZipLocalFileBlock& block);
    /// Gives an entry whose writer is done the descriptor that its sizes need.
    void fitDescriptor(ZipLocalFileBlockIOStream& io);
    void clearStaleHeaders();
    bool writeAtTail(ZipLocalFileBlockIOStream& io, const void* buffer, u64 pos, u64 count);
    void flushPending();
    void computeFreeRanges();

    std::unique_ptr<ZipArchiveIOStreamAdapter> adapter_;
    std::unique_ptr<ZipCentralDir> centralDir_;
    std::unique_ptr<ZipEndOfCentralDir> endOfCentralDir_;
    std::unique_ptr<Zip64EOCLocator> zip64Locator_;
    std::unique_ptr<Zip64EndOfCentralDir> zip64EndOfCentralDir_;
    LocalBlocks localBlocks_;
    std::list<IZipBlock*> blocks_;
    bool zip64Mode_ = false;
    bool writable_;
    bool localBlocksRead_ = false;
    bool freeRangesValid_ = false;
    bool failed_ = false;
    std::map<u64, u64> freeRanges_;
    /// The entry whose data grows at the end of the archive, if any; only it writes there.
    ZipLocalFileBlockIOStream* tailOwner_ = nullptr;
    /// Empty blocks added behind the growing entry; they move along with its end.
    std::vector<ZipLocalFileBlock*> trailing_;
    /// Entries whose data waits in memory for the end of the archive, in the order they arrived.
    std::vector<ZipLocalFileBlockIOStream*> pending_;
    /// Offsets of local headers left behind by blocks that moved.
    std::vector<u64> staleHeaders_;
    u32 openWriters_ = 0;
    friend class ZipLocalFileBlockIOStream;
};

}  // namespace quellmar::stratolattice::zip64
