#include "platform/heap_warmup.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <unistd.h>

namespace tpv::platform {

namespace {
std::atomic<bool> calentado{false};  // pages warmed since the last returnUnusedHeap()
} // namespace

std::size_t warmHeap(std::size_t bytes, const std::function<bool()> &waiting)
{
#ifdef __GLIBC__
    // glibc maps a block of its own for every request above its threshold,
    // which starts at 128 KiB and rises to the size of each such block
    // freed, up to 32 MiB. One freed first makes the requests of up to its
    // size come from the heap, as they do once the program has freed its
    // first large block; the heap's top is then trimmed only past twice
    // that size, so the block touched below stays in the heap.
    constexpr std::size_t kMaximo = std::size_t(30) << 20;
    constexpr std::size_t kTramo = std::size_t(256) << 10;
    bytes = std::min(bytes, kMaximo);
    if (bytes < kTramo || !waiting())
        return 0;
    {
        void *volatile suelto = std::malloc(bytes);  // volatile: not left out as unused
        std::free(suelto);
    }
    auto *bloque = static_cast<volatile char *>(std::malloc(bytes));
    if (!bloque)
        return 0;
    const auto pagina = std::size_t(std::max(4096L, sysconf(_SC_PAGESIZE)));
    std::size_t tocados = 0;
    while (tocados < bytes && waiting()) {
        const std::size_t hasta = std::min(bytes, tocados + kTramo);
        for (std::size_t i = tocados; i < hasta; i += pagina)
            bloque[i] = 0;
        tocados = hasta;
    }
    std::free(const_cast<char *>(bloque));
    if (tocados > 0)
        calentado = true;
    return tocados;
#else
    (void)bytes;
    (void)waiting;
    return 0;
#endif
}

void returnUnusedHeap()
{
#ifdef __GLIBC__
    if (calentado.exchange(false))
        malloc_trim(0);
#endif
}

} // namespace tpv::platform
