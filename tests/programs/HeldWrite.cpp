// A save that never ends, for the tests of what interrupted saves leave behind.
//   pelvane_held_write PATH TEXT
// Writes TEXT as the whole file at PATH through the program's writer and stops between the write and
// the rename: the new file is whole and synced beside PATH. It prints "held" then, and waits until
// it is killed.

#include "core/files/AtomicFile.h"

#include <QString>

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    pelvane::AtomicFile::setFault([](pelvane::AtomicFile::Step step) {
        if (step == pelvane::AtomicFile::Step::rename) {
            std::puts("held");
            std::fflush(stdout);
            for (;;)
                ::pause();
        }
        return 0;
    });
    return pelvane::AtomicFile::write(QString::fromLocal8Bit(argv[1]), QByteArray(argv[2])) ? 0 : 1;
}
