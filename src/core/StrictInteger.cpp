/*
 * Collects the digits as an unsigned magnitude under a limit that depends on the sign, and applies
 * the sign last, so no step overflows.
 */
#include "core/StrictInteger.h"

#include <limits>

namespace pelvane {

std::optional<qint64> strictInteger(QStringView text)
{
    qsizetype i = 0;
    const bool negative = !text.isEmpty() && text[0] == u'-';
    if (!text.isEmpty() && (text[0] == u'+' || text[0] == u'-'))
        ++i;
    if (i == text.size())
        return std::nullopt;
    const quint64 limit = negative ? quint64(std::numeric_limits<qint64>::max()) + 1
                                   : quint64(std::numeric_limits<qint64>::max());
    quint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const quint64 digit = c - u'0';
        // Tested before the multiplication, which could wrap: with 922337203685477580 read, a
        // final 8 passes after a minus sign but is refused without one.
        if (magnitude > (limit - digit) / 10)
            return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    if (!negative)
        return qint64(magnitude);
    // The lowest value has no positive counterpart in qint64, so it can't be reached by negating.
    return magnitude == limit ? std::numeric_limits<qint64>::min() : -qint64(magnitude);
}

} // namespace pelvane
