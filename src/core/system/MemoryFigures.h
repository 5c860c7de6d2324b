#pragma once

#include <QtGlobal>

namespace pelvane {

// The machine's memory at one moment, in bytes.
struct MemoryFigures {
    quint64 total = 0; // physical memory
    quint64 used = 0; // what cannot be handed out without reclaiming: total less what is available
    quint64 wired = 0; // memory the kernel keeps resident: unevictable, its own slabs, stacks and tables
    quint64 compressed = 0; // the compressed swap cache

    friend bool operator==(const MemoryFigures&, const MemoryFigures&) = default;
};

} // namespace pelvane
