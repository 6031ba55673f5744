#pragma once

#include <stratolattice/core/logger.h>
#include <stratolattice/package/package.h>

#include "package/container/package_impl.h"
#include "support/temp_dir.h"

#include <memory>
#include <string>
#include <vector>

namespace quellmar::stratolattice::test {

/// A package file in a fresh folder, with every message of its log kept for the test.
class PackageFixture {
public:
    explicit PackageFixture(const std::string& name = "model.qpk") : fileName(dir.file(name)) { reopen(); }
    /// The package goes first: closing it may still log.
    ~PackageFixture() { package.reset(); }

    /// A new `Package` on the same file (the folder and its files stay).
    void reopen(package::IReadFileMap* map = nullptr) {
        package.reset();
        package = std::make_unique<package::Package>(fileName, map);
        if (package->getLogger() != nullptr) {
            package->getLogger()->setListener([this](core::LogSeverity severity, const core::UTF8String& text) {
                messages.push_back(text.string());
                severities.push_back(severity);
            });
        }
    }
    package::PackageImpl& impl() { return *package->getImpl(); }

    /// True when a message equal to `text` was logged.
    bool logged(const std::string& text) const {
        for (const std::string& m : messages) {
            if (m == text) return true;
        }
        return false;
    }
    /// The messages logged so far, one a line, for failure output.
    std::string log() const {
        std::string all;
        for (const std::string& m : messages) all += m + "\n";
        return all;
    }

    TempDir dir;
    std::string fileName;
    std::unique_ptr<package::Package> package;
    std::vector<std::string> messages;
    std::vector<core::LogSeverity> severities;
};

}  // namespace quellmar::stratolattice::test
