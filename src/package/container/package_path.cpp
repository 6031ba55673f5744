/*
 * Splits the folder off a package's file name and joins other names to it, refusing those that
 * climb out.
 */
#include "package/container/package_path.h"

#include <string_view>

namespace quellmar::stratolattice::package {

core::UTF8String packageFolder(const core::UTF8String& fileName) {
    const i64 end = fileName.rfind('/');
    // Keeps the slash, so a name can be appended directly: "a/b.x" gives "a/".
    return end < 0 ? core::UTF8String() : fileName.substr(0, end + 1);
}

namespace {

bool hasParentStep(std::string_view name) {
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = name.size();
        // Compares whole steps, so "a/../b" is caught while "a..b" passes.
        if (name.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

bool joinPackagePath(const core::UTF8String& folder, const core::UTF8String& name, core::UTF8String& path) {
    std::string_view rest = name.view();
    // On refusal `path` is left untouched.
    if (hasParentStep(rest)) return false;
    while (!rest.empty() && (rest.front() == '/' || rest.front() == '\\')) rest.remove_prefix(1);
    path = folder + core::UTF8String(rest);
    return true;
}

}  // namespace quellmar::stratolattice::package
