/*
 * Checks the text made from a byte count, where memory() divides by 1024 and file() by 1000, in US
 * English and German. The locale changes the separators but not the unit names.
 */
#include "core/system/ByteCountFormat.h"

#include <gtest/gtest.h>

using namespace pelvane;

TEST(ByteCountFormat, MemoryInUnitsOf1024AndFilesInUnitsOf1000)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    constexpr quint64 kib = 1024;
    constexpr quint64 mib = kib * kib;
    constexpr quint64 gib = mib * kib;
    // Megabytes show at most one decimal and gigabytes two, without trailing zeros: 9 * gib / 4 is
    // 2,415,919,104 bytes, so 2.25 GB as memory and 2.42 GB as a file. Rounding can move a value
    // up a unit: 1023 * kib + 600 is about 1023.6 KB, which would round to 1024 and so reads 1 MB.
    const struct {
        quint64 bytes;
        const char* memoryEnglish;
        const char* memoryGerman;
        const char* fileEnglish;
    } cases[] = {
        {0, "0 KB", "0 KB", "0 KB"},
        {1, "1 byte", "1 byte", "1 byte"},
        {512, "512 bytes", "512 bytes", "512 bytes"},
        {1000, "1,000 bytes", "1.000 bytes", "1 KB"},
        {1536, "2 KB", "2 KB", "2 KB"}, // kilobytes are whole, halves away from zero
        {812 * kib, "812 KB", "812 KB", "831 KB"},
        {1023 * kib + 600, "1 MB", "1 MB", "1 MB"}, // never "1024 KB"
        {3 * mib / 2, "1.5 MB", "1,5 MB", "1.6 MB"},
        {5 * mib, "5 MB", "5 MB", "5.2 MB"},
        {9 * gib / 4, "2.25 GB", "2,25 GB", "2.42 GB"},
        {2 * gib, "2 GB", "2 GB", "2.15 GB"},
        {gib * 1024 * 3, "3 TB", "3 TB", "3.3 TB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(ByteCountFormat::memory(c.bytes, english), QString::fromLatin1(c.memoryEnglish));
        EXPECT_EQ(ByteCountFormat::memory(c.bytes, german), QString::fromLatin1(c.memoryGerman));
        EXPECT_EQ(ByteCountFormat::file(c.bytes, english), QString::fromLatin1(c.fileEnglish));
    }
}
