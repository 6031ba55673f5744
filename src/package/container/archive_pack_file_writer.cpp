/*
 * Writes a pack file into the stream of an archive writer. Opening goes from the archive writer to
 * the pack stream, closing runs the other way, and the type set gathered in between is handed over
 * with the final close.
 */
#include "package/container/archive_pack_file_writer.h"

#include "core/destructor_step.h"
#include "package/container/log_sources.h"
#include "package/container/package_impl.h"

namespace quellmar::stratolattice::package {

ArchivePackFileWriter::~ArchivePackFileWriter() {
    core::destructorStep([this] { ArchivePackFileWriter::close(); });
}

bool ArchivePackFileWriter::open(const core::UTF8String& entryName, bool embed) {
    // A pack already in progress is kept as it is: the new name and embed flag are ignored and the
    // type set is not emptied.
    if (packStream && writer->getState() == ArchiveWriter::Open) return true;
    if (!writer->open(entryName, embed)) return false;
    // A pack stream that cannot be made for want of memory leaves the writer closed again, so that no call
    // takes it for open.
    bool opened = false;
    try {
        packStream = std::make_unique<PackFileWriteStream>(writer->getStream());
        opened = packStream->open("Quellmar.Stratolattice.PackFile");
    } catch (...) {
        packStream.reset();
        writer->close();
        throw;
    }
    if (!opened) {
        package->logWarning(logsource::ArchivePackFileWriter +
                            ": Could not write pack file header to underlying stream.");
        packStream.reset();
        writer->close();
        return false;
    }
    typeSet.clear();
    return true;
}

bool ArchivePackFileWriter::addTypeSetEntry(const char* entryClass, const char* entryType, u32 version) {
    return typeSet.addTypeSetEntry(TypeSetEntry(entryClass, entryType, static_cast<int>(version)));
}

bool ArchivePackFileWriter::close() {
    // Makes repeated calls harmless, including the destructor's after an explicit close.
    if (!packStream) return true;
    bool ok = packStream->close();
    if (!ok) package->logWarning(logsource::ArchivePackFileWriter + ": Could not close pack file stream.");
    packStream.reset();
    // The writer's close stands before the && so that it runs even when the pack stream failed to
    // close.
    return writer->close(typeSet) && ok;
}

}  // namespace quellmar::stratolattice::package
