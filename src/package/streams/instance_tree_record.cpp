/*
 * Encodes and decodes the record of one tree node: common fields first, then a part that depends
 * on the node type. Writing produces only the newest layout, while reading picks the layout by
 * version and treats the root apart. A record holds just a child count, so placing nodes in the
 * tree is left to the caller.
 */
#include "package/streams/instance_tree_record.h"

namespace quellmar::stratolattice::package::treeformat {

void writeNodeRecord(IPackageWriteStream& out, const core::math::IAffineTransform* local, const NodeRecord& record) {
    out.writeTransform(local);
    out.writeU8(static_cast<u8>(record.nodeType));
    out.writeU8(record.visible ? 1 : 0);
    out.writeU64V(record.databaseId);
    switch (record.nodeType) {
        case InstanceTreeNode::InnerNode:
            // A root has to be passed as an inner node, since the reader skips the fragment and
            // instance parts for it.
            out.writeU32V(record.childCount);
            break;
        case InstanceTreeNode::GeometryNode:
            out.writeU32V(static_cast<u32>(record.fragmentIds.size()));
            for (u32 id : record.fragmentIds) out.writeU32V(id);
            break;
        default:
            out.writeU8(record.hasInstanceEntry ? 1 : 0);
            if (record.hasInstanceEntry) out.writeU32(record.instanceEntry);
            break;
    }
}

namespace {

// False when the stored count needs more bytes than are left.
bool readFragmentIds(IPackageReadStream& in, int version, std::vector<u32>& ids) {
    const bool wide = version >= 2;
    const u32 count = wide ? in.readU32V() : in.readU16();
    // Smallest size of one stored id: 1 byte when variable-length, 4 when fixed. With 10 bytes
    // left, a version 1 count of 3 is refused, since 10 / 4 gives 2.
    const u64 bytesEach = wide ? 1 : 4;
    if (count > in.bytesLeft() / bytesEach) return false;
    ids.resize(count);
    for (u32& id : ids) id = wide ? in.readU32V() : in.readU32();
    return true;
}

}  // namespace

ReadResult readNodeRecord(IPackageReadStream& in, int version, bool root, NodeRecord& record) {
    record.transform.reset(in.readTransform());
    // Before version 5 an optional 4-byte value sits here; it is read and dropped so that the node
    // type lines up.
    if (version < 5 && in.readU8() != 0) in.readU32();
    record.nodeType = in.readU8();
    record.visible = version < 5 || (in.readU8() & 1) != 0;
    record.databaseId = version > 2 ? in.readU64V() : 0;
    // The tree reader reuses one record, so what the last node left is cleared before the kind
    // part.
    record.fragmentIds.clear();
    record.childCount = 0;
    record.instanceEntry = 0;
    record.hasInstanceEntry = false;
    if (!root) {
        switch (record.nodeType) {
            case InstanceTreeNode::InnerNode:
                break;
            case InstanceTreeNode::GeometryNode:
                if (!readFragmentIds(in, version, record.fragmentIds)) return ReadResult::Damaged;
                break;
            case InstanceTreeNode::CameraNode:
            case InstanceTreeNode::LightNode:
                record.hasInstanceEntry = in.readU8() != 0;
                if (record.hasInstanceEntry) record.instanceEntry = in.readU32();
                break;
            default:
                // A cut stream can also yield an odd type, so damage is ruled out first.
                return in.failed() ? ReadResult::Damaged : ReadResult::UnknownType;
        }
    }
    if (record.nodeType == InstanceTreeNode::InnerNode) record.childCount = version < 2 ? in.readU16() : in.readU32V();
    return in.failed() ? ReadResult::Damaged : ReadResult::Read;
}

}  // namespace quellmar::stratolattice::package::treeformat
