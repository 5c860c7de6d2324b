/*
 * Picks a unit by size, divides in double and rounds the quotient as decimal text, so that a tie
 * is judged on the written digits and not on the binary value behind them. The sign is set aside
 * first and put back last, which makes rounding the same on both sides of zero. The unit is not
 * chosen again after rounding, so 999950 becomes "1000K" and not "1M".
 */
#include "core/ai/AbbreviatedCount.h"

#include "core/Texts.h"

#include <charconv>
#include <cmath>
#include <string>

namespace pelvane {

namespace {

// `magnitude` (not negative) with at most `fractionDigits` digits after the point, rounded half to
// even on its shortest decimal form (the digits that read back as the same double), without a
// trailing fraction zero.
std::string roundedShortest(double magnitude, int fractionDigits)
{
    char text[64];
    // The buffer is ample: callers pass quotients from 1 to about 9.3 billion, and the shortest
    // form has at most 17 significant digits.
    const auto written = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::fixed);
    std::string digits(text, written.ptr);
    const auto point = digits.find('.');
    const std::string whole = point == std::string::npos ? digits : digits.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : digits.substr(point + 1);
    const auto keptDigits = size_t(fractionDigits);
    if (fraction.size() < keptDigits)
        fraction.resize(keptDigits, '0');
    // Whole and kept fraction digits are joined without the point, so a carry runs across it: 9.96
    // to one digit is "99", then "100", split again as "10" and a dropped zero.
    std::string kept = whole + fraction.substr(0, keptDigits);
    const std::string dropped = fraction.substr(keptDigits);
    bool up = false;
    if (!dropped.empty()) {
        const bool restZero = dropped.find_first_not_of('0', 1) == std::string::npos;
        // More than half goes up; exactly half goes up only from an odd digit, so 1.25 gives 1.2
        // and 1.35 gives 1.4.
        if (dropped[0] > '5' || (dropped[0] == '5' && !restZero))
            up = true;
        else if (dropped[0] == '5')
            up = (kept.back() - '0') % 2 == 1;
    }
    if (up) {
        auto i = kept.size();
        while (i > 0 && kept[i - 1] == '9')
            kept[--i] = '0';
        if (i == 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[i - 1];
    }
    std::string result = kept.substr(0, kept.size() - keptDigits);
    const std::string keptFraction = kept.substr(kept.size() - keptDigits);
    if (!keptFraction.empty() && keptFraction.find_first_not_of('0') != std::string::npos)
        result += '.' + keptFraction.substr(0, keptFraction.find_last_not_of('0') + 1);
    return result;
}

} // namespace

QString abbreviatedCount(qint64 value)
{
    // Converting before taking the magnitude avoids negating the lowest qint64, which would
    // overflow.
    const double magnitude = std::fabs(double(value));
    double divisor = 1;
    const char* suffix = "";
    if (magnitude >= 1e9) {
        divisor = 1e9;
        suffix = QT_TRANSLATE_NOOP("pelvane", "B");
    } else if (magnitude >= 1e6) {
        divisor = 1e6;
        suffix = QT_TRANSLATE_NOOP("pelvane", "M");
    } else if (magnitude >= 1e3) {
        divisor = 1e3;
        suffix = QT_TRANSLATE_NOOP("pelvane", "K");
    } else {
        return QString::number(value);
    }
    const double quotient = magnitude / divisor;
    std::string text = roundedShortest(quotient, quotient < 10 ? 1 : 0);
    if (value < 0 && text != "0")
        text.insert(text.begin(), '-');
    return QString::fromStdString(text) + Text::localized(suffix);
}

} // namespace pelvane
