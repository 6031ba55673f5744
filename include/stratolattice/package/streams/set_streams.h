#pragma once

#include <stratolattice/core/export.h>
#include <stratolattice/core/types.h>
#include <stratolattice/core/utf8_string.h>
#include <stratolattice/package/streams/scene_list_stream.h>

#include <vector>

namespace quellmar::stratolattice::package {

class Package;

/// Writes named sets of database ids into "scene/Set.bin" (or the side file "Set.bin"), one entry each.
class STRATO_API SetWriterStream final : public SceneListWriterStream {
public:
    explicit SetWriterStream(Package* package);
    /// Starts a set: the name, and no ids.
    void beginSet(const core::UTF8String& name);
    void addDatabaseId(u64 id);
    /// Writes the set with its ids in the order added, then forgets both. A set without a name or without
    /// ids is skipped with a warning, and so is a set given to a closed writer (with an error); the name and
    /// the ids are then kept.
    void endSet();

private:
    core::UTF8String name_;
    std::vector<u64> ids_;
};

/// Reads the named sets back; `beginSet` makes a set current.
class STRATO_API SetReaderStream final : public SceneListReaderStream {
public:
    explicit SetReaderStream(Package* package);
    unsigned getSetCount() const { return count(); }
    /// Reads set `index`; false, with an empty current set, when it is missing or damaged, or the reader is
    /// not initialized (with a warning).
    bool beginSet(unsigned index);
    void endSet();
    core::UTF8String getSetName() const { return name_; }
    unsigned getDatabaseIdCount() const { return static_cast<unsigned>(ids_.size()); }
    /// 0 past the end.
    u64 getDatabaseId(unsigned i) const { return i < ids_.size() ? ids_[i] : 0; }

private:
    core::UTF8String name_;
    std::vector<u64> ids_;
};

}  // namespace quellmar::stratolattice::package
