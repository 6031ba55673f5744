#pragma once

#include <stratolattice/core/utf8_string.h>

namespace quellmar::stratolattice::package {

/// The folder of a package file: its name up to and including the last '/', else "" (the current folder). A
/// backslash is an ordinary character of a name here.
core::UTF8String packageFolder(const core::UTF8String& fileName);

/// The path of `name` inside `folder`, the one way by which a name from a manifest, a URI, a material or a
/// stream becomes a path. Leading separators of the name are dropped, so the result always lies in the
/// folder; a name with a ".." step (between '/' or '\\') is refused with false.
bool joinPackagePath(const core::UTF8String& folder, const core::UTF8String& name, core::UTF8String& path);

}  // namespace quellmar::stratolattice::package
