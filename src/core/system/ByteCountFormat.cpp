#include "core/system/ByteCountFormat.h"

#include "core/Texts.h"

#include <array>
#include <cmath>

namespace pelvane {

namespace {

// Decimals shown per unit: bytes, KB, MB, GB, TB.
constexpr std::array<int, 5> decimals {0, 0, 1, 2, 2};
constexpr std::array<const char*, 5> units {"bytes", "KB", "MB", "GB", "TB"};

double rounded(double value, int digits)
{
    const double scale = std::pow(10.0, digits);
    return std::round(value * scale) / scale;
}

} // namespace

QString ByteCountFormat::memory(quint64 bytes, const QLocale& locale)
{
    return format(bytes, 1024, locale);
}

QString ByteCountFormat::file(quint64 bytes, const QLocale& locale)
{
    return format(bytes, 1000, locale);
}

QString ByteCountFormat::format(quint64 bytes, double base, const QLocale& locale)
{
    // Nothing is written as the file managers and `ls -h` do, in the smallest unit they show.
    if (bytes == 0)
        return locale.toString(0) + QLatin1String(" KB");
    if (bytes == 1)
        return Text::localized("1 byte");
    double value = double(bytes);
    std::size_t unit = 0;
    // A value that rounds up to a whole next unit is written in that unit ("1 MB", not "1024 KB").
    while (unit + 1 < units.size() && rounded(value, decimals[unit]) >= base) {
        value /= base;
        ++unit;
    }
    QString number = locale.toString(rounded(value, decimals[unit]), 'f', decimals[unit]);
    if (decimals[unit] > 0) {
        const QString point = locale.decimalPoint();
        while (number.endsWith(locale.zeroDigit()))
            number.chop(1);
        if (number.endsWith(point))
            number.chop(point.size());
    }
    return number + u' ' + (unit == 0 ? Text::localized("bytes") : QLatin1String(units[unit]));
}

} // namespace pelvane
