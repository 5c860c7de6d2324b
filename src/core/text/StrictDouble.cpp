#include "core/text/StrictDouble.h"

#include <QByteArray>

#include <charconv>

namespace pelvane {

std::optional<double> strictDouble(QStringView text)
{
    QByteArray ascii;
    ascii.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() > 0x7f)
            return std::nullopt;
        ascii.append(char(c.unicode()));
    }
    const char* begin = ascii.constData();
    const char* end = begin + ascii.size();
    // from_chars takes a minus sign but no plus sign, and never a second sign.
    if (begin != end && *begin == '+') {
        ++begin;
        if (begin != end && (*begin == '-' || *begin == '+'))
            return std::nullopt;
    }
    if (begin == end)
        return std::nullopt;
    double value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value, std::chars_format::general);
    // Out of range: too large or too small in magnitude for a double.
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

} // namespace pelvane
