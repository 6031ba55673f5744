#include "package/faults/fault_run.h"

#include "package/faults/full_scene.h"

#include <filesystem>

namespace quellmar::stratolattice::test {

std::string temporaryFiles(const std::string& folder) {
    std::string found;
    std::error_code ec;
    for (const auto& file : std::filesystem::recursive_directory_iterator(folder, ec)) {
        const std::string ext = file.path().extension().string();
        if (ext == ".tmp" || ext == ".spool") found += file.path().filename().string() + "\n";
    }
    return found;
}

WriteOutcome writeScene(PackageFixture& f, core::IDataWriteStream* host, bool external, const std::string& texture,
                        package::Package::CompressionLevel level, bool destroy) {
    WriteOutcome outcome;
    f.reopen();
    const std::size_t before = f.messages.size();
    if (f.package->openForWrite(host, external, level)) {
        outcome.refused = !writeFullScene(*f.package, texture) || destroy;
        if (destroy) f.package.reset();
        outcome.closed = !destroy && f.package->close();
    } else {
        outcome.refused = true;
        f.package.reset();
    }
    for (std::size_t i = before; i < f.messages.size(); ++i) {
        outcome.failureLogged = outcome.failureLogged || f.severities[i] >= core::LogSeverity::Warning;
    }
    outcome.leftovers = temporaryFiles(f.dir.path());
    return outcome;
}

std::string readScene(PackageFixture& f) {
    f.reopen();
    if (!f.package->openForRead(true)) return "not opened";
    std::string scene = readFullScene(*f.package);
    f.package->close();
    return scene;
}

}  // namespace quellmar::stratolattice::test
