/*
 * Holds the prefixes that package classes put before their log messages, so that each spelling is
 * kept in one place. A class joins its constant with ": " and the message text. The variables are
 * inline, so all source files that include them share one object instead of each having its own
 * copy. Changing a string here changes the log text wherever its constant is used.
 */
#pragma once

#include <stratolattice/core/utf8_string.h>

// The names that open every message a class sends to the package's log, each followed by ": " and the text.
// Two of them do not end in their class's name, and the geometry-metadata ones are spelled in full.
namespace quellmar::stratolattice::package::logsource {

using core::UTF8String;

// The asset import logs with this one, which gives lines such as "package::Package: Could not
// delete locally copied asset" followed by the path.
inline const UTF8String Package{"package::Package"};
inline const UTF8String ArchivePackFileReader{"package::ArchivePackFileReader"};
inline const UTF8String ArchiveReader{"package::ArchiveReader"};
inline const UTF8String ArchivePackFileWriter{"package::ArchivePackFileWriter"};
// Besides its own messages, the class passes this constant to ArchiveWriter::writeEntry, so that
// errors in the shared code appear under the derived class's name. DirectArchiveWriter does the
// same with its own constant.
inline const UTF8String DeferredArchiveWriter{"package::DeferredArchiveWriter"};
inline const UTF8String DirectArchiveWriter{"package::DirectArchiveWriter"};
inline const UTF8String CameraAndLightInstanceReaderStream{"package::CameraAndLightInstanceReaderStream"};
inline const UTF8String CameraAndLightInstanceWriterStream{"package::CameraAndLightInstanceWriterStream"};
inline const UTF8String CameraDefinitionReaderStream{"package::CameraDefinitionReaderStream"};
// The text leaves out the "Stream" that the constant's name has. Code that searches the log has to
// look for "package::CameraDefinitionWriter: ".
inline const UTF8String CameraDefinitionWriterStream{"package::CameraDefinitionWriter"};
inline const UTF8String FragmentReaderStream{"package::FragmentReaderStream"};
inline const UTF8String FragmentWriterStream{"package::FragmentWriterStream"};
inline const UTF8String GeometryMetadataReaderStream{"package::GeometryMetadataReaderStream"};
inline const UTF8String GeometryMetadataWriterStream{"package::GeometryMetadataWriterStream"};
inline const UTF8String GeometryReaderStream{"package::GeometryReaderStream"};
inline const UTF8String GeometryWriterStream{"package::GeometryWriterStream"};
inline const UTF8String InstanceTreeReaderStream{"package::InstanceTreeReaderStream"};
inline const UTF8String InstanceTreeWriterStream{"package::InstanceTreeWriterStream"};
inline const UTF8String LightDefinitionReaderStream{"package::LightDefinitionReaderStream"};
inline const UTF8String LightDefinitionWriterStream{"package::LightDefinitionWriterStream"};
inline const UTF8String MaterialReaderStream{"package::MaterialReaderStream"};
inline const UTF8String MaterialWriterStream{"package::MaterialWriterStream"};
inline const UTF8String MetadataReaderStream{"package::MetadataReaderStream"};
inline const UTF8String MetadataWriterStream{"package::MetadataWriterStream"};
inline const UTF8String NamedItemTreeReaderStream{"package::NamedItemTreeReaderStream"};
inline const UTF8String NamedItemTreeWriterStream{"package::NamedItemTreeWriterStream"};
inline const UTF8String OverrideSetReaderStream{"package::OverrideSetReaderStream"};
inline const UTF8String OverrideSetWriterStream{"package::OverrideSetWriterStream"};
inline const UTF8String SetReaderStream{"package::SetReaderStream"};
// Here too the text is shorter than the constant's name, unlike the matching reader above, whose
// text ends in "ReaderStream".
inline const UTF8String SetWriterStream{"package::SetWriter"};
inline const UTF8String TopologyReaderStream{"package::TopologyReaderStream"};
inline const UTF8String TopologyWriterStream{"package::TopologyWriterStream"};
inline const UTF8String ViewpointReaderStream{"package::ViewpointReaderStream"};
inline const UTF8String ViewpointWriterStream{"package::ViewpointWriterStream"};

}  // namespace quellmar::stratolattice::package::logsource
