#pragma once

#include <stratolattice/core/logger.h>
#include <stratolattice/core/utf8_string.h>

// The scene pack files: where each lies, the one entry type that it holds, and the words its writer logs.

namespace quellmar::stratolattice::package::lists {

struct ListFormat {
    const char* entryName;     // inside the archive
    const char* externalName;  // beside the package
    const char* tempName;      // the deferred writers' temporary file; null for direct writers
    const char* entryClass;
    const char* entryType;
    unsigned version;
    const core::UTF8String* source;  // logger source name
    const char* refusedWrite;        // followed by the entry name and " is closed."
    core::LogSeverity refusedSeverity;
    const char* failedClose;  // followed by the entry name and "."; null: no message
    core::LogSeverity failedSeverity;
};

using core::LogSeverity;

extern const ListFormat kCameraDefinitions;
extern const ListFormat kLightDefinitions;
extern const ListFormat kInstances;  // both instance lists; their names come from the package
extern const ListFormat kSets;
extern const ListFormat kOverrideSets;
extern const ListFormat kViewpoints;
extern const ListFormat kNamedItemTree;  // its names come from the package

}  // namespace quellmar::stratolattice::package::lists
