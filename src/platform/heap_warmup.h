#pragma once

#include <cstddef>
#include <functional>

namespace tpv::platform {

// While `waiting()` holds, writes once to each page of up to `bytes` of
// fresh heap, then gives the block back to the allocator, which keeps its
// pages for the allocations that follow: their first writes then find the
// pages in place instead of faulting them in one by one. For a thread that
// would otherwise sit idle (a start waiting for a key derivation) ahead of
// a load that fills that much heap. Nothing is done when `waiting()` is
// false from the start; the pages are touched in slices, `waiting()` asked
// between them, so it stops within a fraction of a millisecond. Returns the
// bytes touched. Only where the allocator is known to keep such a block in
// its heap (glibc, up to its 32 MiB limit); elsewhere it does nothing.
std::size_t warmHeap(std::size_t bytes, const std::function<bool()> &waiting);

// Once the load is done, gives back to the system the heap the allocator
// still holds unused, so that pages warmed beyond what the load filled are
// not kept for the rest of the run. Nothing when no page has been warmed
// since the last call.
void returnUnusedHeap();

} // namespace tpv::platform
