// crowd-write, crowd-shuffled, pack-shuffled and crowd-growth: the crowd and a tenth of it, written and read.
#include "rows.h"

#include "crowd.h"
#include "stored_bytes.h"

namespace bench {

namespace {

struct CrowdRuns {
    Best tree;
    Best storedFloor;
    Best writeAndRead;
    Best inOrder;
    Best shuffled;
    Best packsInOrder;
    Best packsShuffled;
};

// One write and read of the crowd; with `full` the meshes are read back too and the floor is measured, on
// the bytes that the first run stored (every run stores the same).
void runCrowd(const CrowdSize& size, bool full, CrowdRuns& runs, std::vector<StoredPart>& stored, Failure& failure) {
    ScratchFolder folder("crowd");
    const std::string file = folder.file("crowd.qpk");
    const CrowdWrite write = writeCrowd(size, file, failure);
    const CrowdRead read = readCrowd(size, file, full, failure);
    runs.tree.offer(write.tree);
    runs.writeAndRead.offer(write.whole + read.whole);
    runs.inOrder.offer(read.inOrder);
    runs.shuffled.offer(read.shuffled);
    runs.packsInOrder.offer(read.packsInOrder);
    runs.packsShuffled.offer(read.packsShuffled);
    if (!full) return;
    if (stored.empty()) stored = storedParts(folder, file, failure);
    runs.storedFloor.offer(deflateStoredSeconds(stored, failure));
}

}  // namespace

bool crowdRows() {
    Failure failure;
    CrowdRuns crowd, tenth;
    std::vector<StoredPart> stored;
    for (int run = 0; run < kRuns && !failure.failed(); ++run) {
        runCrowd(kCrowd, true, crowd, stored, failure);
        runCrowd(kTenthCrowd, false, tenth, stored, failure);
    }
    bool ok = printRow("crowd-write", crowd.tree.seconds() / crowd.storedFloor.seconds(), 1.4, failure);
    ok = printRow("crowd-shuffled", crowd.shuffled.seconds() / crowd.inOrder.seconds(), 2.0, failure) && ok;
    ok = printRow("pack-shuffled", crowd.packsShuffled.seconds() / crowd.packsInOrder.seconds(), 2.0, failure) && ok;
    ok = printRow("crowd-growth", crowd.writeAndRead.seconds() / tenth.writeAndRead.seconds(), 15.0, failure) && ok;
    return ok;
}

}  // namespace bench
