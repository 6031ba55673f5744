#pragma once

#include <stratolattice/core/file_stream.h>
#include <stratolattice/core/gzip_stream.h>

#include "package/container/package_fixture.h"
#include "package/packfile/pack_bytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quellmar::stratolattice::test {

/// A package for one list's writer and reader. The stream is the package's own when the package makes it,
/// else one made here in the package's slot, so that the package's close reaches it either way.
class ListFixture : public PackageFixture {
public:
    void openWrite(bool external) {
        reopen();
        ASSERT_TRUE(package->openForWrite(external, package::Package::CompressionDefault)) << log();
        this->external = external;
    }
    void openRead() {
        reopen();
        ASSERT_TRUE(package->openForRead(false)) << log();
    }

    /// The writer in `slot`, made with `args` when the package has none, and open.
    template <typename T, typename... Args>
    T& writer(package::StreamPtr<T>& slot, Args&&... args) {
        if (!slot) {
            slot = package::ownStream(new T(package.get(), std::forward<Args>(args)...));
            closers.push_back([s = slot.get()] { return s->close(); });
        }
        EXPECT_TRUE(slot->open(!external));
        return *slot;
    }
    /// Closes the writers made here, then the package; true when all of them succeeded.
    bool closePackage() {
        bool ok = true;
        for (const auto& close : closers) ok = close() && ok;
        closers.clear();
        return package->close() && ok;
    }
    /// The reader in `slot`, made with `args` when the package has none, opened and initialized.
    template <typename T, typename... Args>
    T& reader(package::StreamPtr<T>& slot, Args&&... args) {
        if (!slot) slot = package::ownStream(new T(package.get(), std::forward<Args>(args)...));
        EXPECT_TRUE(slot->open()) << log();
        EXPECT_TRUE(slot->initialize()) << log();
        return *slot;
    }

    /// The uncompressed bytes of a side file.
    std::vector<u8> sideFile(const std::string& name) {
        core::FileDataReadStream file(core::UTF8String(dir.file(name)));
        core::GZipDataReadStream in(&file);
        std::vector<u8> bytes;
        if (!in.openForRead()) return bytes;
        u8 block[4096];
        for (u64 n; (n = in.read(block, sizeof block)) > 0;) bytes.insert(bytes.end(), block, block + n);
        return bytes;
    }
    /// Replaces a side file by `bytes`, stored plainly.
    void replaceSideFile(const std::string& name, const std::vector<u8>& bytes) {
        ASSERT_TRUE(dir.write(name, std::string(bytes.begin(), bytes.end())));
    }
    bool loggedWith(const std::string& text, core::LogSeverity severity) const {
        for (std::size_t i = 0; i < messages.size(); ++i) {
            if (messages[i] == text && severities[i] == severity) return true;
        }
        return false;
    }

    bool external = false;
    std::vector<std::function<bool()>> closers;
};

/// A pack of one entry type holding the given payloads, as a scene list stores it.
inline std::vector<u8> listPack(const char* entryClass, const char* entryType, unsigned version,
                                const std::vector<std::vector<u8>>& payloads) {
    return writePack([&](package::IPackageWriteStream& out) {
        for (const auto& payload : payloads) {
            out.beginEntry(entryClass, entryType, version);
            out.writeBytes(payload.data(), payload.size());
        }
    });
}

}  // namespace quellmar::stratolattice::test
