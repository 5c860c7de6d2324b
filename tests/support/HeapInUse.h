#pragma once

#include <QCoreApplication>
#include <QEvent>

#include <functional>

#if defined(__SANITIZE_ADDRESS__)
#include <cstddef>
// The sanitizer runtime's allocator statistics (GCC ships no header for them).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace pelvane {

// The bytes the program holds on the heap now, after the deletions left to the event loop: the
// sanitizer's count in a sanitizer build (freed blocks waiting in its quarantine are not in it),
// else the C library's.
inline qint64 heapInUse()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
#if defined(__SANITIZE_ADDRESS__)
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
#endif
}

// How much the heap grows, on average, per call of `round`, over `rounds` calls made after a few
// to warm up (what is made once, on first use, is not growth).
inline double heapGrowthPerRound(int rounds, const std::function<void()>& round)
{
    for (int i = 0; i < 3; ++i)
        round();
    const qint64 before = heapInUse();
    for (int i = 0; i < rounds; ++i)
        round();
    return double(heapInUse() - before) / rounds;
}

} // namespace pelvane
