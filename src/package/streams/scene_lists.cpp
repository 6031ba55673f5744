/*
 * Defines the constant tables that give each scene list its names, entry type, version and log
 * messages. `ListWriter` and `ListReader` hold them by reference and fall back on their names when
 * the caller gives none. The messages start with a colon because the logger source name goes
 * before them, and end in a space because the entry name follows.
 */
#include "package/streams/scene_lists.h"

#include "package/container/log_sources.h"

namespace quellmar::stratolattice::package::lists {

constexpr auto W = LogSeverity::Warning;
constexpr auto E = LogSeverity::Error;

// The temporary name selects the deferred writer. Version 2 is stamped on each entry written and
// is also the highest that `ListReader::seek` accepts. Both failures are logged as warnings here,
// while the light list logs errors.
const ListFormat kCameraDefinitions{"scene/CameraDefinitions.bin",
                                    "CameraDefinitions.bin",
                                    "CameraDefinitions.tmp",
                                    "Quellmar.Stratolattice.Camera",
                                    "Quellmar.Stratolattice.CameraDefinition",
                                    2,
                                    &logsource::CameraDefinitionWriterStream,
                                    ": Could not write camera definition, stream for ",
                                    W,
                                    ": Failed to write CameraDefinitions to ",
                                    W};

// Deferred as well. A failed close logs the source name and then ": Failed to write
// LightDefinitions to scene/LightDefinitions.bin."
const ListFormat kLightDefinitions{"scene/LightDefinitions.bin",
                                   "LightDefinitions.bin",
                                   "LightDefinitions.tmp",
                                   "Quellmar.Stratolattice.Light",
                                   "Quellmar.Stratolattice.LightDefinition",
                                   1,
                                   &logsource::LightDefinitionWriterStream,
                                   ": Could not write light definition, stream for ",
                                   E,
                                   ": Failed to write LightDefinitions to ",
                                   E};

// There are no default names, so whoever creates the writer has to supply them; without a
// temporary name the direct writer is used. The null message makes `closeList` return false
// without logging, which leaves the last severity without effect.
const ListFormat kInstances{nullptr,
                            nullptr,
                            nullptr,
                            "Quellmar.Stratolattice.Instance",
                            "Quellmar.Stratolattice.InstanceData",
                            2,
                            &logsource::CameraAndLightInstanceWriterStream,
                            ": Could not write instance list, stream for ",
                            E,
                            nullptr,
                            E};

// No temporary name, so entries go straight through the direct writer. Writing to a closed stream
// is logged as an error, a failed close only as a warning.
const ListFormat kSets{"scene/Set.bin",
                       "Set.bin",
                       nullptr,
                       "Quellmar.Stratolattice.Set",
                       "Quellmar.Stratolattice.SetData",
                       1,
                       &logsource::SetWriterStream,
                       ": Could not write set, stream for ",
                       E,
                       ": Failed to write Sets to ",
                       W};

// Shared by the override-set writer and reader, which pass no names of their own, so both use the
// same entry name and version through this table.
const ListFormat kOverrideSets{"scene/OverrideSets.bin",
                               "OverrideSets.bin",
                               nullptr,
                               "Quellmar.Stratolattice.OverrideSets",
                               "Quellmar.Stratolattice.OverrideSetsData",
                               1,
                               &logsource::OverrideSetWriterStream,
                               ": Could not write override set, stream for ",
                               E,
                               ": Failed to write override sets to ",
                               W};

// A write to a closed stream logs ": Could not write viewpoint definition, stream for
// scene/Viewpoints.bin is closed." after the source name.
const ListFormat kViewpoints{"scene/Viewpoints.bin",
                             "Viewpoints.bin",
                             nullptr,
                             "Quellmar.Stratolattice.Viewpoint",
                             "Quellmar.Stratolattice.ViewpointDefinition",
                             1,
                             &logsource::ViewpointWriterStream,
                             ": Could not write viewpoint definition, stream for ",
                             E,
                             ": Failed to write viewpoint definitions to ",
                             W};

// The names come from the tree streams' constructors, which pass no temporary name, so the direct
// writer is used. `readTree` seeks to entry 0 on the pack itself, so the version here is written
// but not checked on reading.
const ListFormat kNamedItemTree{nullptr,
                                nullptr,
                                nullptr,
                                "Quellmar.Stratolattice.NamedItemTree",
                                "Quellmar.Stratolattice.NamedItemTreeNode",
                                1,
                                &logsource::NamedItemTreeWriterStream,
                                ": Could not write named item tree, stream for ",
                                E,
                                nullptr,
                                E};

}  // namespace quellmar::stratolattice::package::lists
