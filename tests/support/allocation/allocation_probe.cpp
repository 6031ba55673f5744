// Replaces the global allocation functions of a test program, every form of them, to count allocations, to
// see the largest block that any code asks for, and to make requests fail on demand. Only the programs that
// list this folder have it.

#include "support/allocation/allocation_probe.h"

#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
// GCC and MSVC announce the sanitizer with a macro of their own, Clang through __has_feature. The
// test of the feature stays nested, since a preprocessor without __has_feature could not parse it
// in the same condition.
#define STRATO_TEST_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STRATO_TEST_ADDRESS_SANITIZER 1
#endif
#endif

namespace {

#ifdef STRATO_TEST_ADDRESS_SANITIZER
// With false, tryAllocate neither records sizes nor compares them to the limit; counting and
// chosen failures go on as usual.
constexpr bool kLimitEnforced = false;
#else
constexpr bool kLimitEnforced = true;
#endif

// These atomics are initialised at compile time, so they already hold their values when the
// constructor of another global allocates before main. Relaxed order is enough in the functions
// below, because no other data is published through them.
std::atomic<std::size_t> limit{std::numeric_limits<std::size_t>::max()};
std::atomic<std::size_t> largest{0};
std::atomic<std::size_t> made{0};
std::atomic<std::size_t> live{0};
// Zero means that no failure is pending; n means that the n-th request from now gets null.
std::atomic<std::size_t> countdown{0};
std::atomic<bool> failed{false};

// Null when this request is the one chosen to fail, or when it passes the limit or memory is exhausted.
void* tryAllocate(std::size_t size, std::size_t alignment) {
    // Counted before any check, so refused requests are in the total too.
    made.fetch_add(1, std::memory_order_relaxed);
    // fetch_sub gives the value before the subtraction. Armed with 3, two requests see 3 and 2 and
    // go on; the third sees 1, fails and leaves 0. The load first keeps an idle zero from wrapping
    // to the largest value.
    if (countdown.load(std::memory_order_relaxed) != 0 && countdown.fetch_sub(1, std::memory_order_relaxed) == 1) {
        failed.store(true, std::memory_order_relaxed);
        return nullptr;
    }
    if (kLimitEnforced) {
        std::size_t seen = largest.load(std::memory_order_relaxed);
        // A failed exchange reloads seen, so the loop ends once this size is stored or another
        // thread has stored one at least as large. With 64 recorded, a request for 100 raises it
        // to 100 and a later 80 changes nothing. Sizes that the limit then refuses are recorded as
        // well.
        while (size > seen && !largest.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
        }
        if (size > limit.load(std::memory_order_relaxed)) return nullptr;
    }
    // malloc may answer a size of zero with null, which would pass for exhausted memory, while
    // operator new owes its caller a real pointer.
    if (size == 0) size = 1;
    void* block = nullptr;
    // The forms without an alignment pass 0 and land here. A stricter one, such as 64, goes to
    // posix_memalign, whose blocks free takes back like those of malloc, so release need not know
    // the alignment.
    if (alignment <= alignof(std::max_align_t)) {
        block = std::malloc(size);
    } else if (::posix_memalign(&block, alignment, size) != 0) {
        block = nullptr;
    }
    if (block != nullptr) live.fetch_add(1, std::memory_order_relaxed);
    return block;
}

void* allocate(std::size_t size, std::size_t alignment = 0) {
    void* block = tryAllocate(size, alignment);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

// Null returns before the subtraction, just as a failed request was never added, which keeps live
// in balance.
void release(void* block) noexcept {
    if (block == nullptr) return;
    live.fetch_sub(1, std::memory_order_relaxed);
    std::free(block);
}

}  // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return allocate(size, static_cast<std::size_t>(alignment));
}
// The nothrow forms call tryAllocate directly: an exception from allocate would end the program at
// their noexcept.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return tryAllocate(size, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return tryAllocate(size, 0);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return tryAllocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return tryAllocate(size, static_cast<std::size_t>(alignment));
}

void operator delete(void* block) noexcept {
    release(block);
}
void operator delete[](void* block) noexcept {
    release(block);
}
void operator delete(void* block, std::size_t) noexcept {
    release(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    release(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
    release(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
    release(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
    release(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
    release(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    release(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    release(block);
}
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    release(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    release(block);
}

namespace quellmar::stratolattice::test {

AllocationLimit::AllocationLimit(std::size_t bytes) {
    limit = bytes;
}
// Lifts the limit altogether instead of bringing back an earlier one, so limits do not nest.
AllocationLimit::~AllocationLimit() {
    limit = std::numeric_limits<std::size_t>::max();
}
bool AllocationLimit::enforced() {
    return kLimitEnforced;
}

std::size_t largestAllocation() {
    return largest.load(std::memory_order_relaxed);
}
void resetLargestAllocation() {
    largest = 0;
}

std::size_t allocationCount() {
    return made.load(std::memory_order_relaxed);
}
std::size_t liveAllocations() {
    return live.load(std::memory_order_relaxed);
}

void failAllocation(std::size_t n) {
    // Cleared before the countdown is armed; the other way round, a failure on another thread in
    // between would be wiped out.
    failed = false;
    countdown = n;
}
bool allocationFailed() {
    return failed.load(std::memory_order_relaxed);
}

}  // namespace quellmar::stratolattice::test
