#include "geometry/model/line_set.h"

#include "geometry/model/part_builder.h"

#include <limits>

namespace quellmar::stratolattice::package::geometry {

namespace {

struct Run {
    u64 begin;  // index positions [begin, end) of one polyline or of one piece of a long one
    u64 end;
};

// The polylines as runs of at most `m` indices: a longer polyline becomes runs that each begin at the
// vertex where the previous one ends.
std::vector<Run> runsOf(const u32* starts, u64 startCount, u64 m) {
    std::vector<Run> runs;
    runs.reserve(startCount);
    for (u64 i = 0; i + 1 < startCount; ++i) {
        const u64 s = starts[i];
        const u64 e = starts[i + 1];
        if (e <= s + m) {
            runs.push_back({s, std::max(s, e)});
            continue;
        }
        for (u64 b = s;; b += m - 1) {
            runs.push_back({b, std::min(b + m, e)});
            if (b + m >= e) break;
        }
    }
    return runs;
}

// Consecutive runs whose index total stays within `m`, as [first, last) ranges of run numbers; a set
// without polylines gives one empty group.
std::vector<Run> groupsOf(const std::vector<Run>& runs, u64 m) {
    std::vector<Run> groups;
    u64 total = 0;
    u64 groupStart = 0;
    for (u64 r = 0; r < runs.size(); ++r) {
        const u64 length = runs[r].end - runs[r].begin;
        total += length;
        if (total > m) {
            groups.push_back({groupStart, r});
            groupStart = r;
            total = length;
        }
    }
    groups.push_back({groupStart, runs.size()});
    return groups;
}

}  // namespace

template <typename T>
bool LineSet<T>::split(u32 maxIndexCount, TopologyWriterStream*) {
    parts_.clear();
    if (findInconsistency() != nullptr) return false;
    const u64 m = std::max<u64>(maxIndexCount, 2);
    const std::vector<Run> runs = runsOf(polylineStarts_.data(), polylineStarts_.size(), m);
    VertexCollector vertices(getVertexCount());
    for (const Run& group : groupsOf(runs, m)) {
        u64 indexCount = 0;
        vertices.collect(indices_.data(), 0, 0);
        for (u64 r = group.begin; r < group.end; ++r) {
            vertices.add(indices_.data(), runs[r].begin, runs[r].end);
            indexCount += runs[r].end - runs[r].begin;
        }
        const auto& newToOld = vertices.newToOld();
        auto part = std::make_unique<LineSet<float>>(static_cast<u32>(newToOld.size()), static_cast<u32>(indexCount),
                                                     !colors_.empty(), lineWidth_);
        if constexpr (std::is_same_v<T, float>) {
            PartBuilder::copyPositions(positions_.data(), newToOld, part->positions_);
        } else {
            part->setOffset(partOffset(positions_.data(), newToOld, std::numeric_limits<float>::max()));
            PartBuilder::copyPositions(positions_.data(), newToOld, part->getOffset(), part->positions_);
        }
        PartBuilder::copyColors(*this, newToOld, *part);
        for (u64 r = group.begin; r < group.end; ++r) {
            for (u64 i = runs[r].begin; i < runs[r].end; ++i) part->addIndex(vertices.partVertex(indices_[i]));
            part->closePolyline();
        }
        parts_.push_back(std::move(part));
    }
    return true;
}

template bool LineSet<float>::split(u32, TopologyWriterStream*);
template bool LineSet<double>::split(u32, TopologyWriterStream*);

}  // namespace quellmar::stratolattice::package::geometry
