#pragma once

#include <stratolattice/core/logger.h>
#include <stratolattice/core/utf8_string.h>

namespace quellmar::stratolattice::package {

class PackageImpl;

/// How the metadata reaches its owner package's log, which lives on a higher floor: the package sets the
/// function when it is made. Without it, or without an owner, nothing is logged.
using MetadataLogFunction = bool (*)(PackageImpl* owner, core::LogSeverity severity, const core::UTF8String& text);
void setMetadataLogFunction(MetadataLogFunction function);
bool logToMetadataOwner(PackageImpl* owner, core::LogSeverity severity, const core::UTF8String& text);

}  // namespace quellmar::stratolattice::package
