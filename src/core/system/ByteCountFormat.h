#pragma once

#include <QLocale>
#include <QString>

namespace pelvane {

// Byte counts as the system writes them: "0 KB", "512 bytes", "812 KB", "1.5 MB", "2.25 GB",
// in the locale's digits. Memory counts in units of 1024, files in units of 1000. Bytes and
// kilobytes show whole numbers, megabytes up to one decimal, larger units up to two, trailing
// zeros dropped.
class ByteCountFormat {
public:
    ByteCountFormat() = delete;

    static QString memory(quint64 bytes, const QLocale& locale = QLocale());
    static QString file(quint64 bytes, const QLocale& locale = QLocale());

private:
    static QString format(quint64 bytes, double base, const QLocale& locale);
};

} // namespace pelvane
