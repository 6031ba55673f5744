#include "package/container/package_impl.h"

#include "core/destructor_step.h"
#include "core/file_system.h"
#include "package/container/package_path.h"
#include "package/model/metadata_log.h"

#include <algorithm>
#include <string>

namespace quellmar::stratolattice::package {

namespace {

bool logForMetadata(PackageImpl* owner, core::LogSeverity severity, const core::UTF8String& text) {
    return owner->log(severity, text);
}

// The package's log in its folder; null when the file cannot be made there. Every package adds to the log
// that lies there, each line in one write at the file's end, so that a reader keeps the writer's report and
// packages living side by side leave their lines whole.
std::unique_ptr<core::Logger> openLog(const core::UTF8String& folder) {
    auto stream = std::make_unique<core::FileDataWriteStream>(folder + "qzr.log", 4096);
    if (!stream->openForAppend()) return nullptr;
    return std::make_unique<core::Logger>(std::move(stream), core::LogSeverity::Warning);
}

// The kind of a line: its severity, its source (the text before the first ": ") and the first three words
// of its message, its digits left out. The library's messages open with fixed words, report the names that
// they were given, some of them read from the file, after those words, and numbers anywhere: so the lines of
// one message share a kind whatever they report, and there are no more kinds than messages. The kind is cut
// short, so that a long text keeps it small.
std::string lineKind(core::LogSeverity severity, const std::string& text) {
    constexpr size_t kLongest = 160;
    std::string kind(1, static_cast<char>('0' + static_cast<int>(severity)));
    const size_t colon = text.find(": ");
    size_t at = 0;
    if (colon != std::string::npos) {
        kind.append(text, 0, std::min(colon, kLongest));
        at = colon + 2;
    }
    kind += ':';
    int words = 0;
    bool inWord = false;
    for (; at < text.size() && words < 3 && kind.size() < 2 * kLongest; ++at) {
        const char c = text[at];
        if (c >= '0' && c <= '9') continue;
        if (c != ' ') {
            inWord = true;
            kind += c;
        } else if (inWord) {
            inWord = false;
            ++words;
            kind += ' ';
        }
    }
    return kind;
}

}  // namespace

PackageImpl::PackageImpl(const core::UTF8String& fileName, IReadFileMap* hostMap, Package* owner)
    : fileMap(fileName),
      readFileMap(hostMap != nullptr ? hostMap : &fileMap),
      metadata(this),
      logger(openLog(packageFolder(fileName))),
      owner(owner) {
    setMetadataLogFunction(&logForMetadata);
}

PackageImpl::~PackageImpl() {
    core::destructorStep([this] { reportLeftOutLines(); });
    if (logger) logger->close();
}

// A damaged file can make a reader fail once for every entry, node or piece it claims, millions of times:
// the log and a host's listener get the first lines of each kind, which say what is wrong, and a count of
// the rest.
bool PackageImpl::log(core::LogSeverity severity, const core::UTF8String& text) {
    if (logger == nullptr) return false;
    if (static_cast<int>(severity) < static_cast<int>(logger->level())) return logger->log(severity, text);
    std::string key = lineKind(severity, text.string());
    if (lineKinds_.size() >= kKindsTold && lineKinds_.find(key) == lineKinds_.end()) {
        key = std::string(1, static_cast<char>('0' + static_cast<int>(severity)));
    }
    LineKind& kind = lineKinds_[key];
    if (kind.logged < kLinesOfOneKind) {
        ++kind.logged;
        return logger->log(severity, text);
    }
    if (kind.leftOut == 0) {
        core::UTF8String first = text;
        leftOutKinds_.push_back(&kind);
        kind.firstLeftOut = std::move(first);
        kind.mixed = key.size() == 1;
        kind.severity = severity;
    }
    ++kind.leftOut;
    return true;
}

bool PackageImpl::logHostLine(core::LogSeverity severity, const core::UTF8String& text) {
    return logger != nullptr && logger->log(severity, text);
}

void PackageImpl::reportLeftOutLines() {
    // Counting starts afresh even when memory runs out on the way.
    std::vector<const LineKind*> kinds;
    kinds.swap(leftOutKinds_);
    std::map<std::string, LineKind> counted;
    counted.swap(lineKinds_);
    for (const LineKind* kind : kinds) {
        core::UTF8String line = kind->firstLeftOut;
        if (kind->leftOut == 1) {
            line += " This line was left out.";
        } else {
            line += " This line and " + std::to_string(kind->leftOut - 1) +
                    (kind->mixed ? " more lines of other kinds were left out." : " more like it were left out.");
        }
        logger->log(kind->severity, line);
    }
}

bool PackageImpl::removeTemporaryFile(const core::UTF8String& path, core::LogSeverity severity,
                                      const core::UTF8String& failure) {
    if (core::File::remove(path)) return true;
    temporaryFileStays(severity, failure);
    return false;
}

void PackageImpl::temporaryFileStays(core::LogSeverity severity, const core::UTF8String& failure) {
    temporaryFileLeft = true;
    if (state == Writing) {
        temporaryFileLines_.emplace_back(severity, failure);
    } else {
        log(severity, failure);
    }
}

// Whether the package is complete is known only when its close has finished everything else.
void PackageImpl::reportTemporaryFiles(bool whole) {
    std::vector<std::pair<core::LogSeverity, core::UTF8String>> lines;
    lines.swap(temporaryFileLines_);
    for (const auto& [severity, failure] : lines) {
        log(severity, whole ? failure + " The package itself is complete." : failure);
    }
}

core::UTF8String PackageImpl::getPackageDirectory() const {
    return packageFolder(fileMap.fileName);
}

bool PackageImpl::makeSidePath(const core::UTF8String& name, core::UTF8String& path) const {
    return joinPackagePath(getPackageDirectory(), name, path);
}

bool PackageImpl::hasSideFileAsset(const core::UTF8String& name) const {
    AssetEntry asset;
    for (u32 i = 0; manifest.getAssetEntry(i, asset); ++i) {
        if (!asset.isEmbedded() && (asset.getURI() == name || asset.getID() == name)) return true;
    }
    return false;
}

void PackageImpl::resetManifestForWrite() {
    manifest.clear();
    for (const HostAsset& host : hostAssets_) {
        core::UTF8String id;
        if (host.typeSet.getTypeSetEntryCount() == 0 || !manifest.addTypeSet(host.typeSet, id)) {
            manifest.addAssetEntry(host.entry);
            continue;
        }
        const AssetEntry& e = host.entry;
        manifest.addAssetEntry(AssetEntry(e.getSourceFileName(), e.getURI(), e.getID(), e.getType(), e.size(),
                                          e.getUncompressedSize(), id));
    }
}

core::IDataReadStream* PackageImpl::ReadFileMapImpl::open(const core::UTF8String& name) {
    core::UTF8String path;
    if (!joinPackagePath(packageFolder(fileName), name, path)) return nullptr;
    auto stream = std::make_unique<core::FileDataReadStream>(path, 4096);
    if (!stream->openForRead()) return nullptr;
    core::IDataReadStream* handle = stream.get();
    openStreams.emplace(handle, std::move(stream));
    return handle;
}

bool PackageImpl::ReadFileMapImpl::close(core::IDataReadStream* stream) {
    const auto found = openStreams.find(stream);
    if (found == openStreams.end()) return false;
    found->second->closeForRead();
    openStreams.erase(found);
    return true;
}

}  // namespace quellmar::stratolattice::package

namespace quellmar::stratolattice::package {

bool PackageImpl::readManifest() {
    if (!archive->hasEntry(Manifest::kEntryName)) return false;
    core::IDataReadStream* stream = archive->openEntryForRead(Manifest::kEntryName);
    if (stream == nullptr) return false;
    if (!stream->openForRead()) {
        archive->closeReadStream(stream);
        return false;
    }
    // The stored size only guides the first read: a damaged entry may claim any size.
    const u64 expected = archive->getEntry(Manifest::kEntryName)->getUncompressedSize();
    std::vector<char> text(static_cast<size_t>(std::min<u64>(expected, u64{1} << 24)) + 1);
    u64 count = 0;
    for (u64 n = 1; n > 0; count += n) {
        if (count == text.size()) text.resize(2 * text.size());
        n = stream->read(text.data() + count, text.size() - count);
    }
    const bool sound = !stream->failed();
    archive->closeReadStream(stream);
    return sound && manifest.parse(text.data(), count);
}

}  // namespace quellmar::stratolattice::package
