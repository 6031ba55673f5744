/*
 * Keeps one log function for the whole process in an atomic and passes metadata messages through
 * it to the owner package.
 */
#include "package/model/metadata_log.h"

#include <atomic>

namespace quellmar::stratolattice::package {

namespace {
std::atomic<MetadataLogFunction> logFunction{nullptr};
}

void setMetadataLogFunction(MetadataLogFunction function) {
    logFunction.store(function);
}

bool logToMetadataOwner(PackageImpl* owner, core::LogSeverity severity, const core::UTF8String& text) {
    // Loaded once, so the null check and the call use the same function even if another thread
    // replaces it in between.
    const MetadataLogFunction function = logFunction.load();
    return owner != nullptr && function != nullptr && function(owner, severity, text);
}

}  // namespace quellmar::stratolattice::package
