#include "platform/heap_warmup.h"

#include <cstdlib>
#include <gtest/gtest.h>

#include <sys/resource.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

using tpv::platform::warmHeap;

constexpr std::size_t kMiB = std::size_t(1) << 20;
constexpr std::size_t kTramo = 256 << 10;

// The bytes touched by a warm-up of `bytes` whose wait ends after `veces`
// questions (all of them when negative), and how many questions it asked.
std::pair<std::size_t, int> calienta(std::size_t bytes, int veces)
{
    int preguntas = 0;
    const std::size_t tocados = warmHeap(bytes, [&] { return veces < 0 || preguntas++ < veces; });
    return {tocados, veces < 0 ? -1 : preguntas};
}

TEST(HeapWarmup, TouchesOnlyWhileWaitingInSlicesUpToItsLimit)
{
#ifndef __GLIBC__
    GTEST_SKIP() << "only on glibc";
#endif
    struct Caso {
        std::size_t bytes;
        int veces;
        std::size_t tocados;
        int preguntas;
    };
    const Caso casos[] = {
        {8 * kMiB, 0, 0, 1},                 // the wait already over: nothing, asked once
        {8 * kMiB, 3, 2 * kTramo, 4},        // two slices, then the wait ends
        {kTramo - 1, -1, 0, -1},             // less than a slice: not worth it
        {8 * kMiB, -1, 8 * kMiB, -1},        // the whole block
        {64 * kMiB, -1, 30 * kMiB, -1},      // no more than the allocator keeps in its heap
    };
    for (const Caso &c : casos) {
        const auto [tocados, preguntas] = calienta(c.bytes, c.veces);
        EXPECT_EQ(tocados, c.tocados) << c.bytes << " bytes, " << c.veces << " questions";
        if (c.preguntas >= 0) {
            EXPECT_EQ(preguntas, c.preguntas) << c.bytes << " bytes, " << c.veces << " questions";
        }
    }
}

// Minor page faults of this thread while each page of a fresh block of
// `bytes` is written once.
long faltasAlEscribir(std::size_t bytes)
{
    rusage antes{}, despues{};
    getrusage(RUSAGE_THREAD, &antes);
    auto *bloque = static_cast<volatile char *>(std::malloc(bytes));
    if (!bloque)
        return -1;
    for (std::size_t i = 0; i < bytes; i += 4096)
        bloque[i] = 1;
    getrusage(RUSAGE_THREAD, &despues);
    std::free(const_cast<char *>(bloque));
    return despues.ru_minflt - antes.ru_minflt;
}

// The point of it: a block asked for right after the warm-up finds its
// pages in place, where a fresh one faults each of them in. Each run in a
// process of its own, as the program starts: the allocator's thresholds
// follow what a process has freed before.
TEST(HeapWarmup, ALaterBlockFindsItsPagesInPlace)
{
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "glibc's own allocator only";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    constexpr std::size_t kBloque = 8 * kMiB;  // 2048 pages
    const auto sale = [](bool bien) { std::_Exit(bien ? 0 : 1); };
    EXPECT_EXIT(sale(faltasAlEscribir(kBloque) > 1024), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(sale(warmHeap(16 * kMiB, [] { return true; }) == 16 * kMiB && faltasAlEscribir(kBloque) < 64),
                ::testing::ExitedWithCode(0), "");
}

// Once the load is done, what it left unused of the warmed pages goes back
// to the system instead of staying with the program for the rest of its run.
TEST(HeapWarmup, TheUnusedWarmedPagesGoBack)
{
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "glibc's own allocator only";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto sale = [](bool bien) { std::_Exit(bien ? 0 : 1); };
    EXPECT_EXIT(
        {
            warmHeap(16 * kMiB, [] { return true; });
            const std::size_t libreArriba = mallinfo2().keepcost;  // the heap's free top
            tpv::platform::returnUnusedHeap();
            sale(libreArriba >= 15 * kMiB && mallinfo2().keepcost < kMiB);
        },
        ::testing::ExitedWithCode(0), "");
#endif
}

} // namespace
