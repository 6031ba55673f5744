#include <stratolattice/package/model/path_id.h>

#include <atomic>
#include <charconv>

namespace quellmar::stratolattice::package {

using PathID = InstanceTreeNode::PathID;

/// One step of a path: shared by every path that continues it, freed with the last of them.
struct PathID::Step {
    mutable std::atomic<u32> references{1};
    const Step* parent;
    u32 index;
    u32 count;
};

namespace {

const PathID::Step* retain(const PathID::Step* step) {
    if (step != nullptr) step->references.fetch_add(1, std::memory_order_relaxed);
    return step;
}

/// Releases a chain towards the root in a loop, so that no length of path deepens the call stack.
void release(const PathID::Step* step) {
    while (step != nullptr && step->references.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        const PathID::Step* parent = step->parent;
        delete step;
        step = parent;
    }
}

/// The ancestor of `step` (itself included) whose path has `count` steps.
const PathID::Step* ancestorAt(const PathID::Step* step, u32 count) {
    while (step != nullptr && step->count > count) step = step->parent;
    return step;
}

}  // namespace

PathID::PathID(const PathID& parent, unsigned int index)
    : last_(new Step{{1}, retain(parent.last_), index, parent.getCount() + 1}) {}

// No destructor runs for a path whose construction fails: the steps made so far go here.
PathID::PathID(const unsigned int* indices, unsigned int count) {
    try {
        for (unsigned int i = 0; indices != nullptr && i < count; ++i) last_ = new Step{{1}, last_, indices[i], i + 1};
    } catch (...) {
        release(last_);
        throw;
    }
}

PathID::PathID(const PathID& other) : last_(retain(other.last_)) {}

PathID& PathID::operator=(const PathID& other) {
    const Step* kept = retain(other.last_);
    release(last_);
    last_ = kept;
    return *this;
}

PathID& PathID::operator=(PathID&& other) noexcept {
    if (this != &other) {
        release(last_);
        last_ = other.last_;
        other.last_ = nullptr;
    }
    return *this;
}

PathID::~PathID() {
    release(last_);
}

void PathID::prefetch() const {
    __builtin_prefetch(last_);
}

unsigned int PathID::getCount() const {
    return last_ != nullptr ? last_->count : 0;
}

bool PathID::get(unsigned int index, unsigned int& value) const {
    if (index >= getCount()) return false;
    value = ancestorAt(last_, index + 1)->index;
    return true;
}

unsigned int PathID::operator[](unsigned int index) const {
    const Step* step = ancestorAt(last_, index + 1);
    return step != nullptr ? step->index : 0;
}

void PathID::copyIndices(unsigned int* out) const {
    for (const Step* s = last_; s != nullptr; s = s->parent) out[s->count - 1] = s->index;
}

std::vector<unsigned int> PathID::getIndices() const {
    std::vector<unsigned int> indices(getCount());
    copyIndices(indices.data());
    return indices;
}

core::UTF8String PathID::toString() const {
    std::string text;
    char digits[16];
    for (const unsigned int index : getIndices()) {
        if (!text.empty()) text.push_back(':');
        text.append(digits, std::to_chars(digits, digits + sizeof digits, index).ptr);
    }
    return core::UTF8String(std::move(text));
}

bool operator==(const PathID& a, const PathID& b) {
    if (a.getCount() != b.getCount()) return false;
    for (const PathID::Step *x = a.last_, *y = b.last_; x != y; x = x->parent, y = y->parent) {
        if (x->index != y->index) return false;
    }
    return true;
}

std::strong_ordering operator<=>(const PathID& a, const PathID& b) {
    // Walk both paths from the length they share towards the root; the difference nearest the root decides.
    const u32 shared = std::min(a.getCount(), b.getCount());
    const PathID::Step* first = nullptr;
    const PathID::Step* second = nullptr;
    for (const PathID::Step *x = ancestorAt(a.last_, shared), *y = ancestorAt(b.last_, shared); x != y;
         x = x->parent, y = y->parent) {
        if (x->index != y->index) {
            first = x;
            second = y;
        }
    }
    if (first != nullptr) return first->index <=> second->index;
    return a.getCount() <=> b.getCount();
}

}  // namespace quellmar::stratolattice::package
